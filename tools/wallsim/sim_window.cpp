/*
 * Builds the simulator's main window around a WallSession. The header holds the title, a subtitle
 * drawn from the configuration and the list of lines. A splitter holds the WallView with a matrix
 * summary beneath it, and a log panel with two buttons. The session drives the window through
 * signals: logged entries are appended to the log as coloured HTML, and modelChanged repaints the
 * view and rebuilds the matrix summary. The line list is built in the constructor and rebuilt
 * whenever refreshLines is called from outside. Configuration warnings are written to the log once
 * at start-up.
 */
#include "tools/wallsim/sim_window.h"

#include "tools/wallsim/wall_session.h"
#include "tools/wallsim/wall_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimWindow)
};
} // namespace

namespace wallsim {

namespace {

// The rules select widgets by the object names set in the constructor (central, header, title,
// subtitle, lines, matrices, panelTitle). Inline span styles inside the labels and the log set
// their own colours.
const char *StyleSheet = R"(
QMainWindow, QWidget#central { background: #0d1117; }
QWidget#header { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #161b22, stop:1 #0d1117);
                 border-bottom: 1px solid #21262d; }
QLabel { color: #c9d1d9; }
QLabel#title { color: #e6edf3; font-size: 20px; font-weight: 600; }
QLabel#subtitle { color: #8b949e; font-size: 12px; }
QLabel#lines { color: #8b949e; font-size: 12px; }
QLabel#matrices { background: #0b0f14; border-top: 1px solid #21262d; padding: 10px 18px 12px 18px;
                  font-size: 12px; color: #8b949e; }
QLabel#panelTitle { color: #8b949e; font-size: 12px; font-weight: 600; letter-spacing: 1px; }
QPlainTextEdit { background: #010409; color: #c9d1d9; border: 1px solid #21262d; border-radius: 6px;
                 selection-background-color: #1f6feb; font-size: 12px; padding: 4px; }
QPushButton { background: #21262d; color: #c9d1d9; border: 1px solid #30363d; border-radius: 6px;
              padding: 5px 14px; font-size: 12px; }
QPushButton:hover { background: #30363d; border-color: #8b949e; }
QPushButton:pressed { background: #161b22; }
QSplitter::handle { background: #161b22; }
QScrollBar:vertical { background: #0d1117; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: #30363d; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QToolTip { background: #161b22; color: #e6edf3; border: 1px solid #30363d; }
)";

// Chinese text may break between any two characters; a chip must not.
QString unbreakable(const QString &text)
{
    // Puts a word joiner (U+2060) between every pair of characters and turns each space into a
    // no-break space, so a whole chip wraps as one unit. An empty string comes back empty.
    QString out;
    for (const QChar ch : text) {
        if (!out.isEmpty())
            out += QChar(0x2060); // word joiner
        out += ch == QLatin1Char(' ') ? QChar(0x00A0) : ch;
    }
    return out;
}

QString colourOf(const LogEntry &e)
{
    // Change, Warning and Error entries are coloured by level alone; only Info entries fall
    // through to the check of their machine text.
    switch (e.level) {
    case Note::Change: return QStringLiteral("#7ee787");
    case Note::Warning: return QStringLiteral("#e3b341");
    case Note::Error: return QStringLiteral("#ff6b6b");
    case Note::Info: break;
    }
    // Decoded commands stand out from the model's bookkeeping lines.
    const bool bookkeeping = e.machine.startsWith(QLatin1String("PENDING"))
                             || e.machine.startsWith(QLatin1String("APPLY"));
    // For example, an Info entry whose machine text starts with PENDING is grey, while a decoded
    // command line is the normal text colour.
    return bookkeeping ? QStringLiteral("#8b949e") : QStringLiteral("#c9d1d9");
}

} // namespace

SimWindow::SimWindow(WallSession &session, QWidget *parent)
    : QMainWindow(parent), m_session(session)
{
    setWindowTitle(Tr::tr("屏幕墙模拟器"));
    // A stylesheet set on the window cascades to every child widget built below.
    setStyleSheet(QString::fromLatin1(StyleSheet));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(central);
    header->setObjectName(QStringLiteral("header"));
    auto *hl = new QVBoxLayout(header);
    hl->setContentsMargins(18, 12, 18, 12);
    hl->setSpacing(3);
    auto *title = new QLabel(Tr::tr("屏幕墙模拟器"), header);
    title->setObjectName(QStringLiteral("title"));
    // The subtitle joins only the non-empty parts. For example, an organisation, a 4-by-6 size and
    // an AV element give three parts separated by a centred dot.
    const WallConfig &c = session.config();
    QStringList sub;
    if (!c.organisation.isEmpty())
        sub << c.organisation;
    if (!c.description.isEmpty())
        sub << c.description;
    sub << Tr::tr("%1行 × %2列").arg(c.rows).arg(c.columns);
    if (c.av.present)
        sub << Tr::tr("AV矩阵 %1").arg(c.av.element);
    if (c.vga.present)
        sub << Tr::tr("VGA矩阵 %1").arg(c.vga.element);
    auto *subtitle = new QLabel(sub.join(QStringLiteral("   ·   ")), header);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    m_lines = new QLabel(header);
    m_lines->setObjectName(QStringLiteral("lines"));
    // Selectable so the operator can copy the link paths shown in the header.
    m_lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hl->addWidget(title);
    hl->addWidget(subtitle);
    hl->addWidget(m_lines);
    outer->addWidget(header);

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setHandleWidth(1);
    auto *left = new QWidget(splitter);
    auto *ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    // The view draws directly from the session's model and is repainted on modelChanged, connected
    // below.
    m_view = new WallView(session.model(), left);
    m_matrices = new QLabel(left);
    m_matrices->setObjectName(QStringLiteral("matrices"));
    m_matrices->setWordWrap(true);
    // Rich text with word wrap; unbreakable keeps each crosspoint chip on one line.
    m_matrices->setTextFormat(Qt::RichText);
    m_matrices->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ll->addWidget(m_view, 1);
    ll->addWidget(m_matrices);

    auto *panel = new QWidget(splitter);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(10, 12, 14, 12);
    pl->setSpacing(8);
    auto *panelTitle = new QLabel(Tr::tr("通信记录"), panel);
    panelTitle->setObjectName(QStringLiteral("panelTitle"));
    m_log = new QPlainTextEdit(panel);
    m_log->setReadOnly(true);
    // Only the last 5000 blocks are kept; older lines drop off the top.
    m_log->setMaximumBlockCount(5000);
    m_log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *buttons = new QHBoxLayout;
    auto *powerOn = new QPushButton(Tr::tr("全部开机"), panel);
    powerOn->setToolTip(Tr::tr("模拟现场手动打开所有屏幕"));
    auto *clear = new QPushButton(Tr::tr("清除记录"), panel);
    buttons->addWidget(powerOn);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    pl->addWidget(panelTitle);
    pl->addWidget(m_log, 1);
    pl->addLayout(buttons);

    splitter->addWidget(left);
    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Initial widths of 740 and 540 pixels; later resizing shares extra space 3:2 between the wall
    // and the log.
    splitter->setSizes({740, 540});
    outer->addWidget(splitter, 1);
    setCentralWidget(central);

    connect(powerOn, &QPushButton::clicked, &session, &WallSession::powerOnAll);
    connect(clear, &QPushButton::clicked, m_log, &QPlainTextEdit::clear);
    connect(&session, &WallSession::logged, this, &SimWindow::append);
    // qOverload selects the argument-less update() among QWidget's overloads.
    connect(&session, &WallSession::modelChanged, m_view, qOverload<>(&QWidget::update));
    connect(&session, &WallSession::modelChanged, this, &SimWindow::refreshMatrices);

    // Both refreshes run once here because the signals connected above only fire on later changes.
    refreshLines();
    refreshMatrices();
    // Each configuration warning is logged as a Warning entry with no port, so it appears in amber
    // at the top of the log.
    for (const QString &w : c.warnings)
        append(LogEntry{QDateTime::currentDateTime(), QString(), Note::Warning, QString(), w});
    resize(1280, 760);
}

// Builds one HTML fragment per session port: the COM number in blue, its roles escaped and, when a
// link exists, the link with the slave path in grey. Fragments are separated by four non-breaking
// spaces.
void SimWindow::refreshLines()
{
    QStringList parts;
    for (int com : m_session.ports()) {
        const QString link = m_session.linkPath(com);
        QString part = QStringLiteral("<b style='color:#79c0ff'>COM%1</b> %2")
                           .arg(com)
                           .arg(m_session.rolesText(com).toHtmlEscaped());
        if (!link.isEmpty())
            part += QStringLiteral(" → %1 <span style='color:#6e7681'>(%2)</span>")
                        .arg(link.toHtmlEscaped(), m_session.slavePath(com).toHtmlEscaped());
        parts << part;
    }
    // With no ports to simulate, an amber notice takes the place of the list.
    if (parts.isEmpty())
        parts << Tr::tr("<span style='color:#e3b341'>配置中没有可模拟的串口</span>");
    m_lines->setText(parts.join(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")));
}

void SimWindow::refreshMatrices()
{
    // Enough crosspoints to read at a glance; the log has every one.
    constexpr int Shown = 40;
    const WallConfig &c = m_session.config();
    QStringList blocks;
    // AV first, then VGA; a matrix the configuration does not provide is skipped entirely.
    for (const MatrixKind kind : {MatrixKind::Av, MatrixKind::Vga}) {
        const MatrixConfig &m = c.matrix(kind);
        if (!m.present)
            continue;
        QString html =
            Tr::tr("<span style='color:#e6edf3; font-weight:600'>%1 %2</span>"
                "<span style='color:#6e7681'>&nbsp;&nbsp;COM%3 · %4入 %5出</span>&nbsp;&nbsp;")
                .arg(kind == MatrixKind::Av ? Tr::tr("AV矩阵") : Tr::tr("VGA矩阵"),
                     m.element.toHtmlEscaped())
                .arg(m.com)
                .arg(m.inputs)
                .arg(m.outputs);
        // Routes map output to input, ordered by output, so the shown chips are those of the
        // lowest-numbered outputs.
        const QMap<int, int> &routes = m_session.model().crosspoints(kind);
        if (routes.isEmpty())
            html += Tr::tr("<span style='color:#6e7681'>尚未切换</span>");
        int n = 0;
        // n counts chips until it reaches Shown. With 55 routes, 40 chips appear, followed by a
        // note giving the total of 55.
        for (auto it = routes.begin(); it != routes.end() && n < Shown; ++it, ++n) {
            const QString chip =
                Tr::tr(" 出%1 ← %2 ").arg(it.key()).arg(m.inputLabel(kind, it.value()));
            html +=
                QStringLiteral("<span style='background-color:#161b22; color:#c9d1d9'>%1</span> ")
                    .arg(unbreakable(chip).toHtmlEscaped());
        }
        if (routes.size() > Shown)
            html +=
                Tr::tr("<span style='color:#6e7681'>… 共%1个</span>").arg(routes.size());
        blocks << html;
    }
    m_matrices->setText(blocks.join(QStringLiteral("<br>")));
    // The label is hidden entirely when neither matrix is present.
    m_matrices->setVisible(!blocks.isEmpty());
}

void SimWindow::append(const LogEntry &e)
{
    // Each log line is a grey millisecond timestamp, an optional blue port name, then the escaped
    // text in the colour chosen by colourOf.
    QString html = QStringLiteral("<span style='color:#6e7681'>%1</span> ")
                       .arg(e.time.toString(QStringLiteral("hh:mm:ss.zzz")));
    if (!e.port.isEmpty())
        html += QStringLiteral("<span style='color:#79c0ff'>%1</span> ").arg(e.port);
    html +=
        QStringLiteral("<span style='color:%1'>%2</span>").arg(colourOf(e), e.text.toHtmlEscaped());
    QScrollBar *bar = m_log->verticalScrollBar();
    // The view auto-scrolls only when it was already at the bottom, so an operator reading older
    // lines is not pulled away by new entries.
    const bool atEnd = bar->value() == bar->maximum();
    m_log->appendHtml(html);
    if (atEnd)
        bar->setValue(bar->maximum());
}

} // namespace wallsim
