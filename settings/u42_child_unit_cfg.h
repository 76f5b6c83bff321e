/*
 * Declares the VGA variant of the unit wiring dialog. It differs from the AV one only in passing
 * MatrixKind::Vga, which selects the f42 dialog name and the VGA captions.
 */
#pragma once

#include "settings/u41_child_unit_cfg.h"

class Tf42_child_unit_cfg : public UnitWiringDialog
{
public:
    Tf42_child_unit_cfg(ConfigDocument &doc, Prompter &prompter, const QString &group,
                        const QString &unit, int unitCount, std::function<void()> markModified,
                        QWidget *parent = nullptr)
        : UnitWiringDialog(doc, prompter, MatrixKind::Vga, group, unit, unitCount,
                           std::move(markModified), parent)
    {
    }
};
