/*
 * Fixes the matrix settings dialog to the VGA kind; the rows, edits and saving all come from
 * MatrixSettingsDialog.
 */
#pragma once

#include "settings/matrix_dialog.h"

// "VGA矩阵设置": the matrices of /info/RGBJZ.
class Tf3_cfg_RGBjz : public MatrixSettingsDialog
{
public:
    Tf3_cfg_RGBjz(ConfigDocument &doc, Prompter &prompter, const QStringList &drivers,
                  ModalRunner runModal = execRunner(), QWidget *parent = nullptr)
        : MatrixSettingsDialog(doc, prompter, MatrixKind::Vga, drivers, std::move(runModal),
                               parent)
    {
    }
};
