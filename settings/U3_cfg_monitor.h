#pragma once

#include "settings/screen_settings.h"
#include "settings/settings_dialog.h"

class ConfigDocument;
class Prompter;
class SerialChannels;
struct RuntimeModel;

// "屏幕设置": the wall group's port, grid, matrices and line; "确定" moves
// the screens' line to the port of the row.
class Tf3_cfg_monitor : public TableDialog
{
    Q_OBJECT
public:
    enum Column {
        Number, Desc, Com, Rows, Cols, AvMatrix, VgaMatrix, Baud, Dpi, Width, High, Vpf, Hpf, Enable
    };

    Tf3_cfg_monitor(ConfigDocument &doc, const RuntimeModel &model, SerialChannels &channels,
                    Prompter &prompter, ModalRunner runModal = execRunner(),
                    QWidget *parent = nullptr);

    // Set by a committed edit of the group row, by opening a unit's wiring
    // and by every wiring edit; the opener reads it.
    bool modified() const { return m_modified; }

    QPushButton *unitsButton() const { return m_units; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void ListEdited(int row);
    void ListColumn3ToggleClick(int row, bool checked);
    void RzButton1Click();  // the unit list
    void RzButton70Click(); // "确定"

private:
    void showRow(int row, const WallGroupRow &values);
    WallGroupRow rowValues(int row) const;
    int rowToUse() const;

    ConfigDocument &m_doc;
    const RuntimeModel &m_model;
    SerialChannels &m_channels;
    Prompter &m_prompter;
    ModalRunner m_runModal;
    bool m_modified = false;
    QPushButton *m_units;
    QPushButton *m_ok;
};
