#pragma once

#include "scenes/scene_table.h"

#include <QString>
#include <QTime>
#include <QVector>
#include <optional>

// One scheduled scene of the day.
struct TautoLinkNode
{
    QString fa_key; // the scene's element name, "方案001"
    qint32 fa_day = 0;
    QTime fa_time;
};

// The enabled scenes of one weekday, ordered by start time; scenes with the
// same time keep the order of the scene table.
class DayList
{
public:
    // Rebuilds the list for `weekday` (1 = Monday … 7 = Sunday).
    void daylist_init(const QVector<TFA> &sceneTable, int weekday);

    // The first entry of the list's weekday whose time is not earlier than
    // `from`; nothing when every entry lies before it.
    std::optional<TautoLinkNode> firstFrom(const QTime &from) const;

    const QVector<TautoLinkNode> &nodes() const { return m_nodes; }
    int weekday() const { return m_weekday; }

private:
    QVector<TautoLinkNode> m_nodes;
    int m_weekday = 0;
};
