#pragma once

#include "settings/matrix_settings.h"
#include "settings/settings_dialog.h"

class ConfigDocument;
class Prompter;

// Names the input or output channels of one matrix; each committed name is
// written and saved at once.
class Tf2_chanel : public TableDialog
{
    Q_OBJECT
public:
    Tf2_chanel(ConfigDocument &doc, Prompter &prompter, MatrixKind kind, const QString &number,
               ChannelDirection direction, int channelCount, QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }

public slots:
    void ListEdited(int row);

private:
    ConfigDocument &m_doc;
    Prompter &m_prompter;
    MatrixKind m_kind;
    QString m_number;
    ChannelDirection m_direction;
    QPushButton *m_ok;
};
