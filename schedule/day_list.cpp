/*
 * Builds one weekday's run list from the scene table, keeping only enabled entries of that day,
 * each inserted by start time with upper_bound. firstFrom() scans from the front, so its first
 * match is the earliest entry at or after the given time.
 */
#include "schedule/day_list.h"

#include <algorithm>

void DayList::daylist_init(const QVector<TFA> &sceneTable, int weekday)
{
    m_weekday = weekday;
    m_nodes.clear();
    for (const TFA &entry : sceneTable) {
        if (entry.fa_day != weekday || !entry.fa_enable)
            continue;
        TautoLinkNode node{QStringLiteral("方案") + entry.fa_no, entry.fa_day, entry.fa_time};
        // After every node of the same time: equal times keep table order.
        const auto at = std::upper_bound(
            m_nodes.begin(), m_nodes.end(), node.fa_time,
            [](const QTime &time, const TautoLinkNode &n) { return time < n.fa_time; });
        m_nodes.insert(at, std::move(node));
    }
}

std::optional<TautoLinkNode> DayList::firstFrom(const QTime &from) const
{
    for (const TautoLinkNode &node : m_nodes)
        if (node.fa_time >= from && node.fa_day == m_weekday)
            return node;
    return std::nullopt;
}
