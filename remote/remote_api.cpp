/*
 * Turns a request body into a wall range and builds the error replies for it. parseRange takes
 * either a first/last pair of unit numbers or rows/columns arrays. It reads each number through
 * wholeNumber and pairOf. On any failure it fills the caller's RemoteReply with an HTTP status, a
 * stable code and a translated message. Units and rows are numbered from 1, row by row, but the
 * GridRange it returns holds zero-based column and row indexes.
 */
#include "remote/remote_api.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace {

// Lends the free functions here tr() in the RemoteApi translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(RemoteApi)
};

// A whole number of the body; nullopt when it is missing or not whole.
std::optional<int> wholeNumber(const QJsonValue &value)
{
    // Strings, booleans, null and absent keys are refused here, since JSON numbers come in as
    // doubles.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Only values with no fractional part that lie within ±1e9 pass, so the int cast cannot
    // overflow: 3.0 gives 3, while 3.5 or 2e9 give nullopt.
    if (number != double(qint64(number)) || number < -1e9 || number > 1e9)
        return std::nullopt;
    return int(number);
}

// [from, to] of the body, from 1.
std::optional<std::pair<int, int>> pairOf(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    // toArray yields an empty array for a non-array value, so these two tests together refuse
    // objects, scalars, [1] and [1, 2, 3].
    if (!value.isArray() || array.size() != 2)
        return std::nullopt;
    // Only the form is checked here; order and bounds are left to parseRange.
    const auto from = wholeNumber(array.at(0)), to = wholeNumber(array.at(1));
    if (!from || !to)
        return std::nullopt;
    return std::make_pair(*from, *to);
}

} // namespace

RemoteReply RemoteReply::error(int status, const char *code, const QString &message)
{
    RemoteReply reply;
    reply.status = status;
    reply.body.insert(QLatin1String("error"), QLatin1String(code));
    reply.body.insert(QLatin1String("message"), message);
    return reply;
}

std::optional<GridRange> parseRange(const QJsonObject &body, int rows, int columns,
                                    RemoteReply *error)
{
    // Appended to out-of-range messages; a 3 x 4 wall reads as units 1 to 12.
    const QString wall = Tr::tr("屏幕墙 %1 行 %2 列，单元 1 到 %3").arg(rows).arg(columns).arg(rows * columns);
    // Writes the reply only when the caller gave somewhere to put it, and always yields nullopt,
    // so each check can return it directly.
    auto fail = [&](int status, const char *code, const QString &message) {
        if (error)
            *error = RemoteReply::error(status, code, message);
        return std::nullopt;
    };
    GridRange range;
    // The unit-number form wins whenever either of its keys is present, even if rows/columns are
    // also given.
    if (body.contains(QLatin1String("first")) || body.contains(QLatin1String("last"))) {
        const auto first = wholeNumber(body.value(QLatin1String("first")));
        const auto last = wholeNumber(body.value(QLatin1String("last")));
        if (!first || !last)
            return fail(400, "bad_range", Tr::tr("“first”和“last”要是单元号（整数）"));
        const int count = rows * columns;
        if (*first < 1 || *last < 1 || *first > count || *last > count)
            return fail(422, "range_outside_wall", Tr::tr("单元 %1 到 %2 超出%3").arg(*first).arg(*last).arg(wall));
        // With 4 columns, first 2 and last 7 give left 1, top 0, right 2, bottom 1.
        range = {(*first - 1) % columns, (*first - 1) / columns, (*last - 1) % columns,
                 (*last - 1) / columns};
        // A reversed pair is refused, not swapped: on 4 columns, first 3 and last 5 give left 2
        // and right 0.
        if (range.left > range.right || range.top > range.bottom)
            return fail(422, "bad_range",
                        Tr::tr("单元 %1 不在单元 %2 的左上方：“first”是左上角，“last”是右下角")
                            .arg(*first).arg(*last));
        return range;
    }
    if (body.contains(QLatin1String("rows")) || body.contains(QLatin1String("columns"))) {
        const auto r = pairOf(body.value(QLatin1String("rows")));
        const auto c = pairOf(body.value(QLatin1String("columns")));
        if (!r || !c)
            return fail(400, "bad_range", Tr::tr("“rows”和“columns”要是两个整数的数组，如 [1, 2]"));
        // Only the low ends against 1 and the high ends against the wall are tested; a reversed
        // pair is caught next.
        if (r->first < 1 || r->second > rows || c->first < 1 || c->second > columns)
            return fail(422, "range_outside_wall",
                        Tr::tr("第 %1–%2 行第 %3–%4 列超出%5")
                            .arg(r->first).arg(r->second).arg(c->first).arg(c->second).arg(wall));
        if (r->first > r->second || c->first > c->second)
            return fail(422, "bad_range", Tr::tr("行和列都要从小到大给出"));
        // Rows [1, 2] and columns [2, 3] become left 1, top 0, right 2, bottom 1.
        return GridRange{c->first - 1, r->first - 1, c->second - 1, r->second - 1};
    }
    return fail(400, "missing_range",
                Tr::tr("缺少范围：给出“first”和“last”（单元号），或“rows”和“columns”"));
}
