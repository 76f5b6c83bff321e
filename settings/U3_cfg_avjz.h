/*
 * Fixes the matrix settings dialog to the AV kind, whose port list also offers an empty entry.
 */
#pragma once

#include "settings/matrix_dialog.h"

// "AV矩阵设置": the matrices of /info/AVJZ.
class Tf3_cfg_avjz : public MatrixSettingsDialog
{
public:
    Tf3_cfg_avjz(ConfigDocument &doc, Prompter &prompter, const QStringList &drivers,
                 ModalRunner runModal = execRunner(), QWidget *parent = nullptr)
        : MatrixSettingsDialog(doc, prompter, MatrixKind::Av, drivers, std::move(runModal), parent)
    {
    }
};
