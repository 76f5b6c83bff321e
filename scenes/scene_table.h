#pragma once

#include <QString>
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

// Rebuilds `table` from the children of /info/预设方案 in document order. The
// table first takes the children's count (surplus entries dropped, new ones
// empty); a value that does not convert throws AppError, leaving the entries
// before it filled and the later ones as they were.
void reloadSceneTable(QVector<TFA> &table, const ConfigDocument &doc);

// The scene list's text of an entry: number, "_", description ("001_大厅").
QString sceneListText(const TFA &entry);
