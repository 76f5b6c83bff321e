#include "comm/serial_channels.h"

#include "config/app_error.h"
#include "config/prompter.h"
#include "config/runtime_model.h"

#include <algorithm>

namespace {

enum Kind { Screens = 0, Av = 1, Vga = 2 };

// Line settings of a matrix: "奇" gives no parity, "偶" even parity, any
// other value leaves the line as it is (empty result).
QString matrixSettings(const QString &baud, const QString &parity)
{
    if (parity == QStringLiteral("奇"))
        return baud + QStringLiteral(",n,8,1");
    if (parity == QStringLiteral("偶"))
        return baud + QStringLiteral(",E,8,1");
    return QString();
}

// Buffer and threshold values every channel line is configured with.
SerialBuffers channelBuffers()
{
    SerialBuffers b;
    b.inBufferCount = 0;
    b.outBufferCount = 0;
    b.inputLen = 0;
    b.rThreshold = 8;
    b.inBufferSize = 512;
    b.rtsEnable = true;
    return b;
}

} // namespace

SerialChannels::SerialChannels(QObject *parent)
    : QObject(parent)
{
    // Opening a port is quick (a missing device fails on its path), so the
    // retry runs on the GUI thread; it never waits for a device.
    m_retry.setInterval(3000);
    connect(&m_retry, &QTimer::timeout, this, &SerialChannels::retryLostLines);
}

SerialChannels::~SerialChannels() = default;

SerialLine *SerialChannels::slotLine(int slot) const
{
    if (slot < 1 || slot > 3)
        return nullptr;
    return m_lines[slot - 1].get();
}

SerialLine *SerialChannels::channelForKind(int kind) const
{
    if (kind < 0 || kind > 2 || m_channelSlot[kind] < 0)
        return nullptr;
    return m_lines[m_channelSlot[kind]].get();
}

SerialOpenResult SerialChannels::open(const Tmonitor &monitor, SerialLineFactory &factory,
                                      Prompter &prompter)
{
    m_prompter = &prompter;
    m_lost = {false, false, false};
    m_retry.stop();
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = factory.create();
        connect(m_lines[i].get(), &SerialLine::lost, this,
                [this, i](const QString &message) { onLineLost(i, message); });
    }

    // Slot 1 AV, slot 2 VGA, slot 3 screens, all switched by the group.
    struct Slot
    {
        int port;
        bool enabled;
    };
    std::array<Slot, 3> lineSlots{{{monitor.av_port, monitor.enable},
                               {monitor.vga_port, monitor.enable},
                               {monitor.screen_port, monitor.enable}}};
    m_kindPort = {monitor.screen_port, monitor.av_port, monitor.vga_port};

    // One enabled slot per distinct port: kinds on one port share a line.
    for (int i = 0; i < 2; ++i) {
        if (!lineSlots[i].enabled)
            continue;
        for (int j = i + 1; j < 3; ++j) {
            if (lineSlots[j].port == lineSlots[i].port)
                lineSlots[j].enabled = false;
        }
    }

    m_channelSlot = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        if (!lineSlots[i].enabled)
            continue;
        if (lineSlots[i].port == monitor.av_port)
            m_channelSlot[Av] = i;
        if (lineSlots[i].port == monitor.vga_port)
            m_channelSlot[Vga] = i;
        if (lineSlots[i].port == monitor.screen_port)
            m_channelSlot[Screens] = i;
    }

    // In this order, so that on a shared line the VGA matrix's settings win.
    if (monitor.enable) {
        const QString settings[3] = {
            monitor.screen_baud + QStringLiteral(",n,8,1"),
            matrixSettings(monitor.av_baud, monitor.av_parity),
            matrixSettings(monitor.vga_baud, monitor.vga_parity),
        };
        for (int kind : {Screens, Av, Vga}) {
            SerialLine *line = channelForKind(kind);
            if (!line || settings[kind].isEmpty())
                continue;
            try {
                line->setSettings(settings[kind]);
            } catch (const AppError &e) {
                prompter.information(e.text()); // the line keeps its settings
            }
        }
    }

    std::array<bool, 3> configured{false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (!lineSlots[i].enabled || lineSlots[i].port <= 0)
            continue;
        try {
            m_lines[i]->setCommPort(lineSlots[i].port);
            m_lines[i]->setBuffers(channelBuffers());
            configured[i] = true;
        } catch (const AppError &e) {
            if (!reportFailure(e, lineSlots[i].port))
                return {QString(), false};
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!configured[i])
            continue;
        try {
            m_lines[i]->setOpen(true);
        } catch (const AppError &e) {
            if (!reportFailure(e, lineSlots[i].port))
                return {QString(), false};
        }
    }
    return {statusText(), true};
}

bool SerialChannels::reportFailure(const AppError &error, int port)
{
    if (!m_prompter)
        return true;
    if (isSerialError(error, SerialErrorText::InvalidPort)) {
        m_prompter->information(tr("COM%1无效,请重新选择串口").arg(port));
    } else if (isSerialError(error, SerialErrorText::NotOpen)) {
        m_prompter->error(tr("串口COM%1没有打开！").arg(port));
        return false;
    } else if (isSerialError(error, SerialErrorText::PortAlreadyOpen)) {
        m_prompter->information(tr("COM%1重复打开,请重新选择串口").arg(port));
    } else {
        m_prompter->information(error.text());
    }
    return true;
}

QString SerialChannels::statusText() const
{
    auto state = [this](int kind) {
        const SerialLine *line = channelForKind(kind);
        return line && line->isOpen() ? tr("打开") : tr("不存在");
    };
    return tr("屏幕:COM%1%2 AV矩阵:COM%3%4 VGA矩阵:COM%5%6")
        .arg(m_kindPort[Screens])
        .arg(state(Screens))
        .arg(m_kindPort[Av])
        .arg(state(Av))
        .arg(m_kindPort[Vga])
        .arg(state(Vga));
}

SerialLine *SerialChannels::lineToWrite(int kind)
{
    if (kind < 0 || kind > 2 || m_channelSlot[kind] < 0)
        return nullptr;
    const int index = m_channelSlot[kind];
    if (m_lost[index])
        tryReopen(index);
    return m_lines[index].get();
}

void SerialChannels::setRetryInterval(int milliseconds)
{
    m_retry.setInterval(qMax(0, milliseconds));
}

bool SerialChannels::writeToScreens(const QByteArray &bytes)
{
    const QString notOpen = tr("串口COM%1没有打开！").arg(m_kindPort[Screens]);
    SerialLine *line = lineToWrite(Screens);
    // A missing line (group disabled, port 0) is as closed as a closed one.
    if (!line || !line->isOpen()) {
        if (m_prompter)
            m_prompter->error(notOpen);
        return false;
    }
    try {
        line->write(bytes);
    } catch (const AppError &e) {
        if (isSerialError(e, SerialErrorText::NotOpen)) {
            if (m_prompter)
                m_prompter->error(notOpen);
            return false;
        }
        // Other write failures are not reported, as with the send timers.
    }
    return true;
}

bool SerialChannels::reopenScreenChannel(int port)
{
    SerialLine *line = screenChannel();
    if (!line)
        return true;
    // Renumbered on purpose: whatever happens now is reported here, and a
    // line that fails to open is not retried behind the operator's back.
    forgetLoss(m_channelSlot[Screens]);
    line->setOpen(false);
    m_kindPort[Screens] = port;
    bool opened = true;
    if (port > 0) {
        try {
            line->setCommPort(port);
            line->setOpen(true);
        } catch (const AppError &e) {
            reportFailure(e, port);
            opened = false;
        }
    }
    emit statusTextChanged(statusText());
    return opened;
}

void SerialChannels::onLineLost(int index, const QString &message)
{
    if (m_lines[index]->isOpen())
        return; // opened again before the news arrived
    m_lost[index] = true;
    if (!m_retry.isActive())
        m_retry.start();
    // The status first: the message box runs the event loop, in which the
    // retry may already bring the line back.
    emit statusTextChanged(statusText());
    if (m_prompter)
        m_prompter->error(message);
}

bool SerialChannels::tryReopen(int index)
{
    SerialLine &line = *m_lines[index];
    if (line.isOpen()) { // opened again by whoever reported it
        forgetLoss(index);
        return true;
    }
    try {
        line.setOpen(true);
    } catch (const AppError &) {
        return false; // still away (or held, or not yet ours to open): try later
    }
    forgetLoss(index);
    emit lineRestored(tr("串口COM%1（%2）的设备已恢复，该串口已重新打开")
                          .arg(line.commPort())
                          .arg(line.deviceName()));
    emit statusTextChanged(statusText());
    return true;
}

void SerialChannels::retryLostLines()
{
    for (int i = 0; i < 3; ++i) {
        if (m_lost[i])
            tryReopen(i);
    }
}

void SerialChannels::forgetLoss(int index)
{
    if (index < 0)
        return;
    m_lost[index] = false;
    if (std::none_of(m_lost.begin(), m_lost.end(), [](bool lost) { return lost; }))
        m_retry.stop();
}
