/*
 * Splits the bytes of one serial line into screen frames, unit frames, switching texts and events
 * for broken or meaningless input. feed() appends to m_buffer and runs process(), which repeatedly
 * classifies the byte at the front and either consumes a settled message or stops to wait for more
 * bytes. Unsettled bytes stay in m_buffer for the next call, and finish() reruns process() in
 * final mode so nothing waits. Bytes that start nothing collect in m_garbage, and emitEvent()
 * flushes them first so a Garbage event always comes before the event that ended the run.
 */
#include "tools/wallsim/wire_decoder.h"

namespace wallsim {

namespace {

constexpr quint8 ScreenHeader1 = 0xA5;
constexpr quint8 ScreenHeader2 = 0x7E;
constexpr quint8 UnitHeader1 = 0xB2;
constexpr quint8 UnitHeader2 = 0x00;
// As many digits as the drivers write; a longer run is no number.
constexpr int MaxDigits = 9;
// process() flushes the garbage run once it has reached this size, so a single Garbage event can
// run a few bytes over it when a digit run is appended in one piece.
constexpr qsizetype MaxGarbageRun = 4096;

quint8 at(QByteArrayView bytes, qsizetype i)
{
    return quint8(bytes.at(i));
}

bool isDigit(quint8 b)
{
    return b >= '0' && b <= '9';
}

enum class Match { Complete, Partial, Mismatch };

struct RoutingMatch
{
    Match match = Match::Mismatch;
    qsizetype length = 0; // bytes matched (Complete: the whole text)
    bool sawV = false;
    int input = 0;
    int output = 0;
};

// Matches "<digits>V<digits>." at `from`.
RoutingMatch matchRouting(QByteArrayView b, qsizetype from)
{
    // `number` points at input until the V, then at output. For "12V3." this gives input 12,
    // output 3 and length 5.
    RoutingMatch m;
    int *number = &m.input;
    int digits = 0;
    for (qsizetype i = from; i < b.size(); ++i) {
        const quint8 c = at(b, i);
        // On Mismatch, length counts the bytes before the offending one. For "12x" that is 2, and
        // a tenth digit mismatches at length 9.
        m.length = i - from;
        if (isDigit(c) && digits < MaxDigits) {
            *number = *number * 10 + (c - '0');
            ++digits;
            continue;
        }
        if (c == 'V' && !m.sawV && digits > 0) {
            m.sawV = true;
            number = &m.output;
            digits = 0;
            continue;
        }
        if (c == '.' && m.sawV && digits > 0) {
            m.match = Match::Complete;
            m.length = i - from + 1;
            return m;
        }
        m.match = Match::Mismatch;
        return m;
    }
    // The bytes ran out before a mismatch, so the text may still complete, and length covers
    // everything that remains.
    m.match = Match::Partial;
    m.length = b.size() - from;
    return m;
}

enum class Candidate { None, Confirmed, Undetermined };

// Does a message that would cut a broken frame short start at `i`?
Candidate candidateAt(QByteArrayView b, qsizetype i, bool final)
{
    const quint8 c = at(b, i);
    if (c == ScreenHeader1 || c == UnitHeader1) {
        // A header byte in the last position can only be settled by the next byte, unless the line
        // has gone quiet.
        if (i + 1 >= b.size())
            return final ? Candidate::None : Candidate::Undetermined;
        const quint8 second = c == ScreenHeader1 ? ScreenHeader2 : UnitHeader2;
        return at(b, i + 1) == second ? Candidate::Confirmed : Candidate::None;
    }
    if (isDigit(c)) {
        const RoutingMatch m = matchRouting(b, i);
        if (m.match == Match::Complete)
            return Candidate::Confirmed;
        if (m.match == Match::Partial && !final)
            return Candidate::Undetermined;
    }
    return Candidate::None;
}

struct Search
{
    Candidate result = Candidate::None;
    qsizetype position = 0;
};

// The first position in [from, to) where a cutting message starts.
Search findCandidate(QByteArrayView b, qsizetype from, qsizetype to, bool final)
{
    // The first non-None result wins, so an Undetermined position stops the search even if a
    // Confirmed start lies further on.
    for (qsizetype i = from; i < to && i < b.size(); ++i) {
        const Candidate c = candidateAt(b, i, final);
        if (c != Candidate::None)
            return {c, i};
    }
    return {};
}

} // namespace

quint8 screenCheckByte(QByteArrayView frame)
{
    // The sum runs over bytes 1..9 only. For example, a sum of 0x123 keeps 0x23 and gives 0xFF -
    // 0x23 = 0xDC.
    unsigned sum = 0;
    for (qsizetype i = 1; i <= 9 && i < frame.size(); ++i)
        sum += quint8(frame.at(i));
    return quint8(0xFF - (sum & 0xFF));
}

quint8 unitCheckByte(QByteArrayView frame)
{
    quint8 x = 0;
    for (qsizetype i = 1; i <= 6 && i < frame.size(); ++i)
        x ^= quint8(frame.at(i));
    return x;
}

FrameBlock DecodedEvent::block() const
{
    FrameBlock b;
    // The columns check avoids dividing by zero. Unit numbers are 1-based, so 0 names no unit.
    if (columns == 0 || first == 0 || last == 0 || last < first)
        return b;
    // With 4 columns, first 6 and last 11 give rows 1..2 and columns 1..2. With first 4 and last
    // 5, right (0) is less than left (3), so the range wraps a row and the block is invalid.
    b.top = (first - 1) / columns;
    b.left = (first - 1) % columns;
    b.bottom = (last - 1) / columns;
    b.right = (last - 1) % columns;
    b.valid = b.right >= b.left;
    return b;
}

QVector<DecodedEvent> LineDecoder::feed(QByteArrayView bytes)
{
    QVector<DecodedEvent> out;
    m_buffer.append(bytes);
    // Only settled events are returned; a partial message stays in m_buffer until more bytes or
    // finish() settle it.
    process(false, out);
    return out;
}

QVector<DecodedEvent> LineDecoder::finish()
{
    QVector<DecodedEvent> out;
    process(true, out);
    // process() can leave a garbage run unflushed when no event followed it.
    flushGarbage(out);
    return out;
}

void LineDecoder::flushGarbage(QVector<DecodedEvent> &out)
{
    if (m_garbage.isEmpty())
        return;
    DecodedEvent g;
    g.kind = EventKind::Garbage;
    g.raw = m_garbage;
    m_garbage.clear();
    out.append(g);
}

void LineDecoder::emitEvent(DecodedEvent event, QVector<DecodedEvent> &out)
{
    flushGarbage(out);
    out.append(std::move(event));
}

void LineDecoder::process(bool final, QVector<DecodedEvent> &out)
{
    qsizetype pos = 0;
    // Works on a view of the remaining bytes; the buffer is compacted once
    // at the end.
    while (pos < m_buffer.size()) {
        // Endless noise is reported in pieces rather than held without bound.
        if (m_garbage.size() >= MaxGarbageRun)
            flushGarbage(out);
        // The view is taken afresh each pass because pos moves. m_buffer is not modified until the
        // end.
        const QByteArrayView b = QByteArrayView(m_buffer).sliced(pos);
        const quint8 c = at(b, 0);

        if (c == ScreenHeader1 || c == UnitHeader1) {
            const bool screen = c == ScreenHeader1;
            const qsizetype size = screen ? ScreenFrameBytes : UnitFrameBytes;
            const MessageType type = screen ? MessageType::Screen : MessageType::Unit;
            // A lone header byte waits for its second byte. In final mode it becomes garbage.
            if (b.size() < 2) {
                if (!final)
                    break;
                m_garbage.append(char(c));
                ++pos;
                continue;
            }
            // With a wrong second byte, only the first byte is dropped, so a header starting at
            // the next byte is still found.
            if (at(b, 1) != (screen ? ScreenHeader2 : UnitHeader2)) {
                m_garbage.append(char(c));
                ++pos;
                continue;
            }
            if (b.size() >= size) {
                const quint8 expected = screen ? screenCheckByte(b) : unitCheckByte(b);
                // The check byte is the last byte of the frame. Unit frames skip byte 3 when
                // reading fields.
                if (at(b, size - 1) == expected) {
                    DecodedEvent e;
                    e.kind = screen ? EventKind::ScreenFrame : EventKind::UnitFrame;
                    e.raw = b.first(size).toByteArray();
                    if (screen) {
                        e.command = at(b, 2);
                        e.first = at(b, 3);
                        e.last = at(b, 4);
                        e.columns = at(b, 5);
                        for (int i = 0; i < 4; ++i)
                            e.params[i] = at(b, 6 + i);
                    } else {
                        e.command = at(b, 2);
                        e.first = at(b, 4);
                        e.last = at(b, 5);
                        e.w = at(b, 6);
                    }
                    emitEvent(std::move(e), out);
                    pos += size;
                    continue;
                }
                // The search starts at 1 so the frame's own header is not found, and it stays
                // inside the frame's length.
                const Search s = findCandidate(b, 1, size, final);
                // Waiting is only possible when not final, since candidateAt never returns
                // Undetermined in final mode.
                if (s.result == Candidate::Undetermined)
                    break;
                DecodedEvent e;
                e.broken = type;
                // Decoding resumes at the cutting message, while a BadCheck frame consumes its
                // full size.
                if (s.result == Candidate::Confirmed) {
                    e.kind = EventKind::Truncated;
                    e.raw = b.first(s.position).toByteArray();
                } else {
                    e.kind = EventKind::BadCheck;
                    e.raw = b.first(size).toByteArray();
                }
                // pos is advanced before `e` is moved out.
                pos += e.raw.size();
                emitEvent(std::move(e), out);
                continue;
            }
            // Incomplete: the frame may still complete with a good check
            // byte, whatever its body looks like, until the line goes quiet.
            if (!final)
                break;
            const Search s = findCandidate(b, 1, b.size(), true);
            DecodedEvent e;
            e.kind = EventKind::Truncated;
            e.broken = type;
            // The bytes up to the next confirmed start are reported; without one, the whole
            // remaining tail is.
            e.raw = (s.result == Candidate::Confirmed ? b.first(s.position) : b).toByteArray();
            pos += e.raw.size();
            emitEvent(std::move(e), out);
            continue;
        }

        if (isDigit(c)) {
            const RoutingMatch m = matchRouting(b, 0);
            if (m.match == Match::Complete) {
                DecodedEvent e;
                e.kind = EventKind::Routing;
                e.raw = b.first(m.length).toByteArray();
                e.input = m.input;
                e.output = m.output;
                emitEvent(std::move(e), out);
                pos += m.length;
                continue;
            }
            // A partial switching text waits only while more bytes can come.
            if (m.match == Match::Partial && !final)
                break;
            // Digits alone start nothing; once the "V" came, it was a
            // switching text that something cut short.
            if (!m.sawV) {
                // m.length is at least 1 here because `c` is a digit, so the loop always advances.
                m_garbage.append(b.first(m.length));
                pos += m.length;
                continue;
            }
            DecodedEvent e;
            e.kind = EventKind::Truncated;
            e.broken = MessageType::Routing;
            e.raw = b.first(m.length).toByteArray();
            pos += m.length;
            emitEvent(std::move(e), out);
            continue;
        }

        m_garbage.append(char(c));
        ++pos;
    }
    // The bytes from pos onward are the unsettled tail that the next feed() or finish() starts
    // from.
    m_buffer.remove(0, pos);
}

} // namespace wallsim
