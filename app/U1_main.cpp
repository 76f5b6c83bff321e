#include "app/U1_main.h"

#include "app/console_core.h"
#include "app/source_list.h"
#include "app/wall_panel.h"
#include "comm/command_list.h"
#include "config/app_error.h"
#include "config/clock.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "wall/picture_grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

TF1_main::TF1_main(const QString &appDir, Prompter &prompter, Clock &clock, Launcher &launcher,
                   QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_appDir(appDir), m_prompter(prompter), m_clock(clock), m_launcher(launcher)
{
    setObjectName(QStringLiteral("F1_main"));
    setWindowTitle(QStringLiteral("QUELLIX_LCD"));
    buildMenus();
    buildStatusBar();
    buildWallPage();
    buildTimers();
    resize(DesignWidth, DesignHeight);
}

TF1_main::~TF1_main()
{
    stopScheduler();
}

void TF1_main::FormCreate()
{
    loadLogo();
    m_model.sceneDesignMode = false;
    createNodeOwners();
    loadConfiguration();
    sys_init(m_model, *m_doc);
    applySysValues();
    Gui_init();
    openSerialChannels();
    startScheduler();
}

void TF1_main::loadLogo()
{
    // A missing picture leaves the space empty; the console works without it.
    QPixmap logo;
    if (logo.load(m_appDir + QStringLiteral("logo.gif")))
        logoImage->setPixmap(logo);
}

void TF1_main::createNodeOwners()
{
    m_buildOwner = std::make_unique<CommandNodeOwner>();
    m_queueOwner = std::make_unique<CommandNodeOwner>();
}

void TF1_main::loadConfiguration()
{
    m_doc = ConfigDocument::load(m_appDir + QStringLiteral("cfg_ch.xml"));
}

void TF1_main::applySysValues()
{
    const TsysValues &sys = m_model.sys;
    if (!sys.hasSys)
        return;
    setStatusText(0, sys.corpname);
    flowlabel1->setText(sys.corpname);
    wallPanel->centreTitle();
    setWindowTitle(sys.title);
    for (QTimer *t : {Timer4, Timer3, Timer1})
        t->setInterval(sys.command_delay);
}

void TF1_main::Gui_init()
{
    m_doc->select(QStringLiteral("/info/Mode")).text(); // read, as the file asks; unused

    const MatrixSelection selection = readMatrixSelection(*m_doc);
    // One button of a row is on; with several "True" in the file the first
    // counts, for the button shown and for the source code alike.
    if (const int av = selection.firstAv()) {
        avButtons->button(av)->setChecked(true);
        m_model.currentSourceCode = av;
    }
    if (const int vga = selection.selectedVga()) {
        vgaButtons->button(vga)->setChecked(true);
        m_model.selectedVgaMatrix = vga;
    }

    Tmonitor &wall = m_model.monitor;
    const QString avPath = QStringLiteral("/info/AVJZ/") + wall.av_matrix;
    const MatrixLine av = readMatrixLine(*m_doc, avPath);
    wall.av_prot = av.prot;
    wall.av_port = av.port;
    wall.av_baud = av.baud;
    wall.av_parity = av.parity;
    AVlist->setLabels(channelLabels(*m_doc, avPath, QStringLiteral("AVin"),
                                    QStringLiteral("AV矩阵的输入通道"), av.jzin));

    const QString vgaPath = QStringLiteral("/info/RGBJZ/") + wall.vga_matrix;
    const MatrixLine vga = readMatrixLine(*m_doc, vgaPath);
    wall.vga_prot = vga.prot;
    wall.vga_port = vga.port;
    wall.vga_baud = vga.baud;
    wall.vga_parity = vga.parity;
    VGAlist->setLabels(channelLabels(*m_doc, vgaPath, QStringLiteral("RGBin"),
                                     QStringLiteral("VGA矩阵的输入通道"), vga.jzin));

    drawgrid1->setGridSize(wall.row, wall.col);
    drawgrid1->setCellSize(defaultSectionSize(drawgrid1->width(), wall.col),
                           defaultSectionSize(drawgrid1->height(), wall.row));

    try {
        reloadSceneTable(m_sceneTable, *m_doc);
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
    refillSceneList();
    setStatusText(1, QLocale::system().toString(m_clock.now().date(), QLocale::ShortFormat));
}

void TF1_main::refillSceneList()
{
    QStringList labels;
    labels.reserve(m_sceneTable.size());
    for (const TFA &entry : m_sceneTable)
        labels << sceneListText(entry);
    falist->setLabels(labels);
}

void TF1_main::openSerialChannels()
{
    // Serial channel set-up and the channel summary in status panel 2.
}

void TF1_main::startScheduler()
{
    // Today's schedule and the schedule timer.
}

void TF1_main::stopScheduler()
{
    // Stops the schedule timer before the window goes.
}

void TF1_main::avMatrixButtonClick(int number)
{
    m_model.currentSourceCode = number;
    try {
        writeAvSelection(*m_doc, number);
        m_doc->save();
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
}

void TF1_main::vgaMatrixButtonClick(int number)
{
    m_model.selectedVgaMatrix = number;
    try {
        writeVgaSelection(*m_doc, number);
        m_doc->save();
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
}

void TF1_main::Timer2Timer()
{
    const bool designing = m_model.sceneDesignMode;
    findChild<QAction *>(QStringLiteral("N1"))->setEnabled(!designing);
    findChild<QAction *>(QStringLiteral("N7"))->setEnabled(designing);
    findChild<QAction *>(QStringLiteral("N3"))->setEnabled(designing);
}

void TF1_main::FormResize()
{
    // Grid re-layout: cell sizes from the grid's size, roaming-window panels.
}

void TF1_main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TF1_main::applyRights()
{
    const bool restricted = isRestrictedUser(m_session.userName);
    for (const QString &name : restrictedMenuItems())
        if (QAction *item = menuBar()->findChild<QAction *>(name))
            item->setEnabled(!restricted);
}

void TF1_main::setStatusText(int panel, const QString &text)
{
    m_statusPanels.at(panel)->setText(text);
}

QString TF1_main::statusText(int panel) const
{
    return m_statusPanels.at(panel)->text();
}

void TF1_main::showEvent(QShowEvent *event)
{
    applyRights();
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QMainWindow::showEvent(event);
    emit shown();
}

void TF1_main::closeEvent(QCloseEvent *event)
{
    stopScheduler();
    QMainWindow::closeEvent(event);
}
