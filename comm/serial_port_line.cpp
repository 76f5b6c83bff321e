#include "comm/serial_port_line.h"

#include "config/app_error.h"

#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QSerialPort::Parity toQt(SerialSettings::Parity parity)
{
    switch (parity) {
    case SerialSettings::Parity::None: return QSerialPort::NoParity;
    case SerialSettings::Parity::Even: return QSerialPort::EvenParity;
    case SerialSettings::Parity::Odd: return QSerialPort::OddParity;
    case SerialSettings::Parity::Mark: return QSerialPort::MarkParity;
    case SerialSettings::Parity::Space: return QSerialPort::SpaceParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits toQt(SerialSettings::StopBits stopBits)
{
    switch (stopBits) {
    case SerialSettings::StopBits::One: return QSerialPort::OneStop;
    case SerialSettings::StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case SerialSettings::StopBits::Two: return QSerialPort::TwoStop;
    }
    return QSerialPort::OneStop;
}

[[noreturn]] void throwFixed(const char *text)
{
    throw AppError(QString::fromLatin1(text));
}

} // namespace

SerialPortLine::SerialPortLine(DeviceResolver resolver, QObject *parent)
    : SerialLine(parent), m_resolver(std::move(resolver))
{
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortLine::onError);
    // Replies from the equipment are not used; drop them so the read
    // buffer never grows.
    connect(&m_port, &QSerialPort::readyRead, this, [this] { m_port.readAll(); });
}

SerialPortLine::~SerialPortLine()
{
    closePort();
}

QString SerialPortLine::portLabel() const
{
    return tr("串口COM%1（%2）").arg(m_commPort).arg(deviceName());
}

QString SerialPortLine::deviceName() const
{
    return m_resolver ? m_resolver(m_commPort) : QString();
}

void SerialPortLine::setCommPort(int port)
{
    if (isOpen())
        throwFixed(SerialErrorText::PortAlreadyOpen);
    if (port < 1)
        throwFixed(SerialErrorText::InvalidPort);
    m_commPort = port;
}

void SerialPortLine::setSettings(const QString &text)
{
    const SerialSettings wanted = SerialSettings::parse(text);
    if (isOpen()) {
        QString why;
        if (!applySettings(wanted, &why)) {
            QString ignored;
            applySettings(m_settings, &ignored);
            throw AppError(tr("%1不接受参数 %2：%3").arg(portLabel(), text, why));
        }
    }
    m_settings = wanted;
}

void SerialPortLine::setBuffers(const SerialBuffers &buffers)
{
    m_buffers = buffers;
    if (!isOpen())
        return;
    m_port.setReadBufferSize(qMax(0, buffers.inBufferSize));
    if (buffers.inBufferCount == 0)
        m_port.clear(QSerialPort::Input);
    if (buffers.outBufferCount == 0)
        m_port.clear(QSerialPort::Output);
    // A pseudo-terminal has no modem lines; a refusal does not matter for
    // a line that is only written to.
    if (!m_port.setRequestToSend(buffers.rtsEnable))
        m_port.clearError();
}

bool SerialPortLine::isOpen() const
{
    return m_port.isOpen() && !m_lost;
}

void SerialPortLine::setOpen(bool open)
{
    if (open)
        openPort();
    else
        closePort();
}

void SerialPortLine::openPort()
{
    if (isOpen())
        throwFixed(SerialErrorText::PortAlreadyOpen);
    closePort(); // a port whose device went away is still open underneath

    const QString device = deviceName();
    if (device.isEmpty() || !QFileInfo::exists(device))
        throwFixed(SerialErrorText::InvalidPort);

    m_port.setPortName(device);
    QString why;
    applySettings(m_settings, &why); // stored by the closed port, applied by open
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port.error();
        const QString reason = m_port.errorString();
        m_port.clearError();
        switch (error) {
        case QSerialPort::DeviceNotFoundError:
            throwFixed(SerialErrorText::InvalidPort);
        case QSerialPort::PermissionError:
#ifdef Q_OS_UNIX
            // The port reports a held lock, a busy device and missing
            // rights alike; only the last is not "already open".
            if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0)
                throw AppError(tr("没有权限打开%1").arg(portLabel()));
#endif
            throwFixed(SerialErrorText::PortAlreadyOpen);
        default:
            throw AppError(tr("无法打开%1：%2").arg(portLabel(), reason));
        }
    }
    setBuffers(m_buffers);
}

void SerialPortLine::closePort()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
    m_lost = false;
}

bool SerialPortLine::applySettings(const SerialSettings &s, QString *why)
{
    const bool ok = m_port.setBaudRate(s.baudRate) && m_port.setParity(toQt(s.parity))
                    && m_port.setDataBits(QSerialPort::DataBits(s.dataBits))
                    && m_port.setStopBits(toQt(s.stopBits))
                    && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        *why = m_port.errorString();
        m_port.clearError();
    }
    return ok;
}

void SerialPortLine::write(const QByteArray &bytes)
{
    if (!isOpen())
        throwFixed(SerialErrorText::NotOpen);
    if (m_port.write(bytes) != bytes.size()) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        throw AppError(tr("向%1写入失败：%2").arg(portLabel(), reason));
    }
    // Hand the bytes to the device now rather than on the next pass of the
    // event loop, so that they leave at the tick that sent them.
    m_port.flush();
}

void SerialPortLine::onError(QSerialPort::SerialPortError error)
{
    // A device that went away shows as a resource error on a write, and on
    // the read side as a read error that repeats on every pass of the event
    // loop (a hung-up tty reads end-of-file). Both end the line; other
    // hiccups of an open device are not reported, as the writer ignores
    // them.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return; // the caller of the failing call reads errorString()
    if (!m_port.isOpen() || m_lost)
        return;
    m_lost = true;
    // The port's error text is left out: after a hang-up it names whatever
    // errno happened to hold.
    const QString message = tr("%1的设备已断开，该串口已关闭").arg(portLabel());
    // Closing inside the port's own notification would delete the notifier
    // that is calling us; do it on the next pass of the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            if (m_lost)
                closePort();
            emit lost(message);
        },
        Qt::QueuedConnection);
}

std::unique_ptr<SerialLine> SerialPortLineFactory::create()
{
    const SysIni ini = m_ini;
    return std::make_unique<SerialPortLine>(
        [ini](int port) { return ini.portDevice(port); });
}
