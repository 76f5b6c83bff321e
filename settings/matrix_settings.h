#pragma once

#include "wall/switching.h"

#include <QString>
#include <QStringList>
#include <QVector>

class ConfigDocument;
struct RuntimeModel;

// The matrix settings without widgets: the rows of /info/AVJZ or
// /info/RGBJZ, their checked writes, the channel names and the reload of
// the runtime model after the dialog.

// "AV" or "RGB": the element names' prefix and the channel containers'.
QString matrixPrefix(MatrixKind kind);
// "/info/AVJZ" or "/info/RGBJZ".
QString matrixContainerPath(MatrixKind kind);

// One row of the dialog: the element's number (the digits after the
// prefix) and its attributes as text.
struct MatrixRow
{
    QString number;
    QString desc;
    QString prot;
    QString jzin;
    QString jzout;
    QString com;
    QString baud;
    QString parity;
    bool enable = false;
};

QVector<MatrixRow> readMatrixRows(const ConfigDocument &doc, MatrixKind kind);
// Checks the numbers, then writes desc, prot, jzin, jzout, com, baud and
// parity. A number that is not acceptable throws AppError and nothing is
// written. Returns false (nothing written) when the element is missing.
// The caller saves either way.
bool writeMatrixRow(ConfigDocument &doc, MatrixKind kind, const MatrixRow &row);
// Writes enable "True"/"False"; false when the element is missing.
bool writeMatrixEnable(ConfigDocument &doc, MatrixKind kind, const QString &number, bool on);

enum class ChannelDirection { In, Out };

// "AV矩阵01 输入通道命名", "RGB矩阵02 输出通道命名".
QString channelDialogCaption(MatrixKind kind, const QString &number, ChannelDirection direction);
// Path of the channel container: "/info/AVJZ/AV01/AVin".
QString channelContainerPath(MatrixKind kind, const QString &number, ChannelDirection direction);
// The name of channel 1 … count ("" where no element or no text); an
// empty list for a count below 1.
QStringList readChannelNames(const ConfigDocument &doc, MatrixKind kind, const QString &number,
                             ChannelDirection direction, int count);
// Names channel `channel` ("003"): replaces the text of P003, or creates
// P003 holding it. False (nothing written) when the container is missing.
bool writeChannelName(ConfigDocument &doc, MatrixKind kind, const QString &number,
                      ChannelDirection direction, const QString &channel, const QString &name);

// Rebuilds the runtime model from the document after a matrix dialog.
// The wall's rows and columns, like the grid drawn from them, change only
// with a restart: when the file's differ from the running ones, the unit
// table stays as it is and the rest is reloaded.
void reloadRuntimeModel(RuntimeModel &model, const ConfigDocument &doc);
