#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

// The serial layer under the channels and senders: one line per serial
// object, numbered by COM port, configured by a settings text such as
// "9600,n,8,1", opened, written to and closed. Nothing is ever read from a
// line.
//
// Failures throw AppError. Three of them carry fixed texts that callers
// tell apart (see SerialErrorText); every other failure carries its own
// Chinese text naming the port and the device.

class AppError;

namespace SerialErrorText {
// No device behind the port number, or a number below 1.
inline constexpr const char InvalidPort[] = "Invalid port number";
// The device is held by another line or process, or this line is open already.
inline constexpr const char PortAlreadyOpen[] = "Port already open";
// A write to a line that is not open.
inline constexpr const char NotOpen[] = "Operation valid only when the port is open";
} // namespace SerialErrorText

// True when the error is the one with the given fixed text.
bool isSerialError(const AppError &error, const char *fixedText);

// baud,parity,data bits,stop bits.
struct SerialSettings
{
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };

    qint32 baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;

    // Parses "9600,n,8,1", "9600,E,8,1", "19200,o,7,1.5": a positive baud
    // rate (standard or not), parity n/e/o/m/s in either case, 5 to 8 data
    // bits, 1, 1.5 or 2 stop bits. Throws AppError quoting the text.
    static SerialSettings parse(const QString &text);
    // The canonical text, parity in lower case: "9600,e,8,1".
    QString toText() const;
    bool operator==(const SerialSettings &) const = default;
};

// Buffer and threshold properties of a line. Nothing is read from the
// lines, so only inBufferSize (the cap of unread input) and rtsEnable (the
// RTS signal while open) have an effect; the counts of 0 clear the buffers.
struct SerialBuffers
{
    int inBufferCount = 0;
    int outBufferCount = 0;
    int inputLen = 0;
    int rThreshold = 0;
    int inBufferSize = 1024;
    bool rtsEnable = false;
};

class SerialLine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // COM port number, 1 when fresh.
    virtual int commPort() const = 0;
    // Throws "Port already open" while open and "Invalid port number" for a
    // number below 1.
    virtual void setCommPort(int port) = 0;

    // Canonical settings text, "9600,n,8,1" when fresh.
    virtual QString settings() const = 0;
    // Parses and applies at once when open, else at the next open. Throws
    // on a malformed text or when the open device refuses it; the previous
    // settings then stay.
    virtual void setSettings(const QString &text) = 0;

    virtual SerialBuffers buffers() const = 0;
    virtual void setBuffers(const SerialBuffers &buffers) = 0;

    // The device the port number stands for (for messages).
    virtual QString deviceName() const = 0;

    virtual bool isOpen() const = 0;
    // Opening throws "Invalid port number" (no such device), "Port already
    // open" (this line is open, or another line or process holds the
    // device) or an own text; closing never throws.
    virtual void setOpen(bool open) = 0;

    // Queues the bytes for the device. Throws "Operation valid only when
    // the port is open" when closed, an own text when the device refuses.
    virtual void write(const QByteArray &bytes) = 0;
    // The characters of a text command, UTF-8 encoded.
    void writeText(const QString &text) { write(text.toUtf8()); }

signals:
    // The device went away while open (adapter pulled, pty master closed).
    // Emitted once; the line already counts as not open.
    void lost(const QString &message);
};

// Makes the lines of the channels: real ports in the program, pseudo-
// terminal slaves in tests (both through the same code when the port
// numbers map to pty paths), or wrappers that inject faults.
class SerialLineFactory
{
public:
    virtual ~SerialLineFactory() = default;
    virtual std::unique_ptr<SerialLine> create() = 0;
};
