/*
 * Declares the about dialog, with a fixed client size of 371 by 116 and one label, reachable
 * through label().
 */
#pragma once

#include "settings/settings_dialog.h"

class ConfigDocument;
class QLabel;

// "关于": the text of /info/SYS About, centred.
class Tf3_about : public SettingsDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 371;
    static constexpr int ClientHeight = 116;

    explicit Tf3_about(const ConfigDocument &doc, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }

private:
    QLabel *m_label;
};
