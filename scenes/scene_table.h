#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class ConfigDocument;

// One saved scene of /info/预设方案 as the scene list and the scheduler see it.
struct TFA
{
    QString fa_no;       // the three characters after "方案" ("001")
    qint32 fa_monitor = 0;
    QString fa_name;     // description
    QString fa_content;
    qint32 fa_day = 0;   // 1 = Monday … 7 = Sunday
    QTime fa_time;
    bool fa_enable = false;
};

// Rebuilds `table` from the children of /info/预设方案 in document order. A
// scene with a value that does not convert is left out whole; the returned
// list holds one message for each scene left out. Throws AppError only when
// /info/预设方案 itself is missing.
QStringList reloadSceneTable(QVector<TFA> &table, const ConfigDocument &doc);

// The scene list's text of an entry: number, "_", description ("001_大厅").
QString sceneListText(const TFA &entry);
