#pragma once

#include "settings/settings_dialog.h"
#include "wall/switching.h"

#include <functional>

class ConfigDocument;
class Prompter;

// Which matrix output feeds each AV input (Tf41_child_unit_cfg) or VGA
// input (Tf42_child_unit_cfg) of one screen unit; each choice is written
// and saved at once.
class UnitWiringDialog : public TableDialog
{
    Q_OBJECT
public:
    enum Column { Group, Unit, Input, Output };

    // `unitCount`: the running wall's units, for the default of an input
    // the unit does not store. `markModified` tells the screen settings.
    UnitWiringDialog(ConfigDocument &doc, Prompter &prompter, MatrixKind kind,
                     const QString &group, const QString &unit, int unitCount,
                     std::function<void()> markModified, QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_ok; }

public slots:
    void ListEdited(int row);

private:
    ConfigDocument &m_doc;
    Prompter &m_prompter;
    MatrixKind m_kind;
    std::function<void()> m_markModified;
    QPushButton *m_ok;
};

class Tf41_child_unit_cfg : public UnitWiringDialog
{
public:
    Tf41_child_unit_cfg(ConfigDocument &doc, Prompter &prompter, const QString &group,
                        const QString &unit, int unitCount, std::function<void()> markModified,
                        QWidget *parent = nullptr)
        : UnitWiringDialog(doc, prompter, MatrixKind::Av, group, unit, unitCount,
                           std::move(markModified), parent)
    {
    }
};
