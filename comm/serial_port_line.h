#pragma once

#include "comm/serial_line.h"
#include "config/sys_ini.h"

#include <QSerialPort>
#include <functional>

// A serial line on Qt SerialPort. The port number is turned into a device
// path by the resolver each time the line opens, so a renumbered line
// (screen settings) reaches its new device.
class SerialPortLine : public SerialLine
{
    Q_OBJECT

public:
    using DeviceResolver = std::function<QString(int comPort)>;

    explicit SerialPortLine(DeviceResolver resolver, QObject *parent = nullptr);
    ~SerialPortLine() override;

    int commPort() const override { return m_commPort; }
    void setCommPort(int port) override;
    QString settings() const override { return m_settings.toText(); }
    void setSettings(const QString &text) override;
    SerialBuffers buffers() const override { return m_buffers; }
    void setBuffers(const SerialBuffers &buffers) override;
    QString deviceName() const override;
    bool isOpen() const override;
    void setOpen(bool open) override;
    void write(const QByteArray &bytes) override;

private:
    void openPort();
    void closePort();
    // Pushes settings to the open port; false with the port's error text.
    bool applySettings(const SerialSettings &settings, QString *why);
    void onError(QSerialPort::SerialPortError error);
    QString portLabel() const;

    DeviceResolver m_resolver;
    QSerialPort m_port;
    int m_commPort = 1;
    SerialSettings m_settings;
    SerialBuffers m_buffers;
    // Set when the device went away; the port is closed on the next pass
    // of the event loop, outside the port's own notification.
    bool m_lost = false;
};

// Real lines: COM numbers map to devices through sys.ini [PORTS].
class SerialPortLineFactory : public SerialLineFactory
{
public:
    explicit SerialPortLineFactory(SysIni ini) : m_ini(std::move(ini)) {}
    std::unique_ptr<SerialLine> create() override;

private:
    SysIni m_ini;
};
