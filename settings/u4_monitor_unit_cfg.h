#pragma once

#include "settings/settings_dialog.h"

#include <functional>

class ConfigDocument;
class Prompter;

// "屏单元与矩阵输出通道对照表": the units of the wall group, each with a
// button for its AV and its VGA wiring.
class Tf4_monitor_unit_cfg : public TableDialog
{
    Q_OBJECT
public:
    enum Column { Group, Unit, ScreenType, AvButton, VgaButton };

    // `unitCount`: the running wall's units (defaults of the wiring).
    Tf4_monitor_unit_cfg(ConfigDocument &doc, Prompter &prompter, const QString &group,
                         int unitCount, std::function<void()> markModified,
                         ModalRunner runModal = execRunner(), QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }

public slots:
    void ListEdited(int row);             // writes the unit of the row
    void ListColumn8ButtonClick(int row); // AV1-AV8
    void ListColumn9ButtonClick(int row); // VGA1-VGA2

private:
    void fill();
    template<typename Dialog> void openWiring(int row);

    ConfigDocument &m_doc;
    Prompter &m_prompter;
    QString m_group;
    int m_unitCount;
    std::function<void()> m_markModified;
    ModalRunner m_runModal;
    QPushButton *m_ok;
};
