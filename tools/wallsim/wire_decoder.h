#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVector>
#include <array>

namespace wallsim {

// What the decoder found in the bytes of one line.
enum class EventKind {
    ScreenFrame, // A5 7E cmd first last columns p1..p4 check
    UnitFrame,   // B2 00 v 30 first last w K
    Routing,     // "<in>V<out>." switching text
    BadCheck,    // a complete frame whose check byte does not match
    Truncated,   // a frame or switching text cut short by the next one
    Garbage,     // a run of bytes that start nothing
};

// Which kind of message a BadCheck or Truncated event was meant to be.
enum class MessageType { Screen, Unit, Routing, None };

// The block of screen units a screen frame addresses, 0-based and inclusive.
struct FrameBlock
{
    bool valid = false; // false when the unit numbers or columns cannot name a block
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct DecodedEvent
{
    EventKind kind = EventKind::Garbage;
    MessageType broken = MessageType::None; // for BadCheck and Truncated
    QByteArray raw;                         // every byte the event covers

    // Screen and unit frames.
    quint8 command = 0; // screen frame command byte; v of a unit frame
    quint8 first = 0;
    quint8 last = 0;
    quint8 columns = 0;             // screen frames only
    std::array<quint8, 4> params{}; // screen frames: p1..p4
    quint8 w = 0;                   // unit frames only

    // Switching text.
    int input = 0;
    int output = 0;

    FrameBlock block() const; // screen frames only
};

constexpr int ScreenFrameBytes = 11;
constexpr int UnitFrameBytes = 8;

// 0xFF - (sum of bytes 1..9 mod 256) of an 11-byte screen frame.
quint8 screenCheckByte(QByteArrayView frame);
// XOR of bytes 1..6 of an 8-byte unit frame.
quint8 unitCheckByte(QByteArrayView frame);

// Turns the bytes of one serial line, fed in chunks of any size, into
// decoded events. A decision is only taken once the bytes that settle it
// have arrived, so the events do not depend on how the bytes were chunked;
// finish() settles whatever is still open (the line has gone quiet).
//
// Resynchronisation: frame bodies may legitimately contain A5, B2 or digits,
// so a complete frame with a good check byte is always taken as it is. Only
// when the check byte is wrong is the frame searched for the start of a
// message that cut it short (an A5 7E or B2 00 header, or a complete
// "<in>V<out>." text); decoding resumes there and the bytes before it are
// reported as truncated. Without such a start, the frame is reported as
// having a bad check byte.
class LineDecoder
{
public:
    QVector<DecodedEvent> feed(QByteArrayView bytes);
    QVector<DecodedEvent> finish();
    // Bytes are held that have not been reported yet.
    bool hasPending() const { return !m_buffer.isEmpty() || !m_garbage.isEmpty(); }

private:
    void process(bool final, QVector<DecodedEvent> &out);
    void emitEvent(DecodedEvent event, QVector<DecodedEvent> &out);
    void flushGarbage(QVector<DecodedEvent> &out);

    QByteArray m_buffer;
    QByteArray m_garbage;
};

} // namespace wallsim
