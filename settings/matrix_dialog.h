#pragma once

#include "settings/matrix_settings.h"
#include "settings/settings_dialog.h"

class ConfigDocument;
class Prompter;
class Tf2_chanel;

// The AV or VGA matrix settings: one row per matrix element, each
// committed edit written and saved at once. Built as Tf3_cfg_avjz and
// Tf3_cfg_RGBjz.
class MatrixSettingsDialog : public TableDialog
{
    Q_OBJECT
public:
    enum Column { Number, Desc, Prot, Jzin, Jzout, Com, Baud, Parity, Enable };

    // `drivers`: the protocol names offered for the kind.
    MatrixSettingsDialog(ConfigDocument &doc, Prompter &prompter, MatrixKind kind,
                         const QStringList &drivers, ModalRunner runModal = execRunner(),
                         QWidget *parent = nullptr);

    // Set by a committed edit of a matrix row; the opener reads it.
    bool modified() const { return m_modified; }

    QPushButton *inputNamesButton() const { return m_inputs; }
    QPushButton *outputNamesButton() const { return m_outputs; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void ListEdited(int row);
    void ListColumn3ToggleClick(int row, bool checked);
    void RzButton1Click(); // inputs
    void RzButton2Click(); // outputs

private:
    // Tells the operator when the row's element is not in the file.
    bool elementFound(bool found, int row);
    void openChannels(ChannelDirection direction);
    void showRow(int row, const MatrixRow &values);
    MatrixRow rowValues(int row) const;

    ConfigDocument &m_doc;
    Prompter &m_prompter;
    MatrixKind m_kind;
    ModalRunner m_runModal;
    bool m_modified = false;
    QPushButton *m_inputs;
    QPushButton *m_outputs;
    QPushButton *m_ok;
};
