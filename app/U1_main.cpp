/*
 * Implements the operator console window. Construction starts reading the configuration on a
 * worker through std::async and makes the grid, the senders and the wall operations, none of which
 * need widgets. prepareCreation joins the worker, takes the document and sys_init's wall values
 * into the model, creates the scene objects, opens the serial lines and starts the scheduler and
 * remote control. buildWidgets then fills the widgets from what was kept in m_guiValues and
 * m_statusTexts. Errors from the worker's reads travel as exception_ptr and are rethrown at the
 * step that uses them, and most slots forward to WallOperations, SceneDesign or RoamingWindows.
 */
#include "app/U1_main.h"

#include "app/console_core.h"
#include "app/remote_bridge.h"
#include "app/source_list.h"
#include "app/wall_panel.h"
#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "comm/serial_port_line.h"
#include "comm/u4_monitor.h"
#include "config/app_error.h"
#include "config/clock.h"
#include "config/config_document.h"
#include "config/prompter.h"
#include "config/sys_ini.h"
#include "i18n/edition.h"
#include "remote/activity_log.h"
#include "remote/remote_module.h"
#include "look/accessibility.h"
#include "scenes/roaming_store.h"
#include "scenes/roaming_windows.h"
#include "scenes/scene_design.h"
#include "scenes/scene_recall.h"
#include "scenes/wall_geometry.h"
#include "schedule/U4_faauto_def.h"
#include "schedule/scheduled_recall.h"
#include "schedule/u0_fa_thread.h"
#include "wall/grid_text.h"
#include "wall/picture_grid.h"
#include "wall/wall_operations.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QAbstractSpinBox>
#include <QTreeWidget>
#include <QTimer>

#include <utility>

// m_loading is initialised in the member list, so the file read begins before the body runs.
// loadAndRead is static and gets only the path, so the worker touches no member. appDir is joined
// to "cfg_ch.xml" directly, so it must end with a separator.
TF1_main::TF1_main(const QString &appDir, Prompter &prompter, Clock &clock, Launcher &launcher,
                   QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_appDir(appDir), m_prompter(prompter), m_clock(clock), m_launcher(launcher),
      m_loading(std::async(std::launch::async, &TF1_main::loadAndRead,
                           appDir + QStringLiteral("cfg_ch.xml")))
{
    setObjectName(QStringLiteral("F1_main"));
    // The grid's and the wall panel's pop-up menus must be found by screen
    // readers while they are open.
    look::installAccessibility();
    setWindowTitle(QStringLiteral("QUELLIX_LCD"));
    m_activityLog = std::make_unique<ActivityLog>(m_appDir, m_clock);
    m_lastWallActivity = std::make_unique<WallActivity>();
    // The grid must exist before createSenders, because WallOperations is built on *drawgrid1.
    createGrid();
    createSenders();
}

TF1_main::~TF1_main()
{
    // Stopping the scheduler first keeps its recall hook from running once members start going.
    // m_sceneRecall and m_roaming are declared after m_scheduler, so they would be destroyed
    // before it.
    stopScheduler();
}

void TF1_main::FormCreate()
{
    prepareCreation();
    buildWidgets();
}

void TF1_main::prepareCreation()
{
    // The senders with their build list owner and queue owner exist from
    // construction on; they hold nothing until the first build.
    m_model.sceneDesignMode = false;
    // Blocks until the worker finishes. If ConfigDocument::load threw on the worker, get()
    // rethrows that error here.
    loadConfiguration();
    // The guard drops the worker's leftovers on every exit: a throw, the early return below, or
    // the normal end. After that, reloadScenes reads the table from the document instead of from
    // m_firstRead.
    const auto dropFirstRead = qScopeGuard([this] { m_firstRead.reset(); });
    // The scene objects need m_doc, so they come after loadConfiguration. They also install the
    // roaming recorder that WallOperations lacked at construction.
    createSceneObjects();
    takeWallValues();
    // Before anything is sent: the schedule may recall a scene during the login.
    useSysValues();
    // readGuiValues calls reloadScenes while m_firstRead is still set, so the worker's scene table
    // is used. The scheduler started below then has a filled table.
    readGuiValues();
    // The units' places as the grid has them at the window's designed size,
    // until the shown window lays the grid out: a scene recalled before
    // (by the schedule, during the login) reaches the screens it names.
    const QSize area = WallPanel::GridDesignRect.size();
    placeUnits(m_model, layoutGrid(m_model.monitor.row, m_model.monitor.col, area.width(),
                                   area.height()));
    // If the lines cannot be opened, the scheduler and remote control are never started. The scope
    // guard still runs.
    if (!openSerialChannels())
        return;
    startScheduler();
    startRemote();
}

void TF1_main::buildWidgets()
{
    // A second call does nothing, so the widgets are built once.
    if (m_widgetsBuilt)
        return;
    buildMenus();
    buildStatusBar();
    buildWallPage();
    buildTimers();
    connectSwitching();
    connectSettings();
    resize(DesignWidth, DesignHeight);
    // FormResize does nothing until this flag is set, because it uses wallPanel.
    m_widgetsBuilt = true;
    loadLogo();
    showSysValues();
    // Puts into the widgets what readGuiValues kept and the status texts recorded during the
    // login.
    fillGuiWidgets();
}

void TF1_main::createGrid()
{
    // The grid is there before the wall page that shows it: a scene the
    // schedule recalls during the login lays its windows on it. It moves
    // into the wall page when that is built.
    drawgrid1 = new tpictureGrid(this);
    // The grid keeps a pointer to m_model, which lives as long as the window does.
    drawgrid1->setRuntimeModel(&m_model);
}

void TF1_main::loadLogo()
{
    // A missing picture leaves the space empty; the console works without it.
    QPixmap logo;
    if (logo.load(i18n::editionFile(m_appDir, QStringLiteral("logo.gif"))))
        logoImage->setPixmap(logo);
}

void TF1_main::createSenders()
{
    m_channels = std::make_unique<SerialChannels>();
    m_senders = std::make_unique<CommandSenders>(m_appDir, *m_channels, m_prompter);
    // m_monitor is a QPointer, so it becomes null when the monitor window is destroyed. Lines sent
    // while no monitor is open are dropped.
    m_senders->setMonitorHook([this](const QString &line) {
        if (m_monitor)
            m_monitor->appendLine(line);
    });
    m_wallOps = std::make_unique<WallOperations>(m_model, *drawgrid1, *m_senders, *m_channels,
                                                 m_prompter);
    m_wallOps->setActivityReporter(
        [this](const WallActivity &activity) { recordWallActivity(activity); });
}

TF1_main::LoadedConfiguration TF1_main::loadAndRead(const QString &file)
{
    LoadedConfiguration loaded;
    // The scenes' windows are parsed when a scene is first opened: as nodes
    // they are most of a large file's tree.
    ConfigLoadOptions options;
    options.lazyContainer = sceneContainerPath();
    // load is outside the try blocks. Its exception is stored in the future and comes out of
    // m_loading.get().
    loaded.doc = ConfigDocument::load(file, options);
    // Nothing has set the model's wall values before creation reads them,
    // so a fresh model gives what sys_init gives there.
    try {
        // Errors are caught separately, so a failing sys_init still lets the scene table be read.
        // Each error waits for the creation step that needs it.
        sys_init(loaded.model, *loaded.doc);
    } catch (...) {
        loaded.modelError = std::current_exception();
    }
    try {
        loaded.skippedScenes = reloadSceneTable(loaded.scenes, *loaded.doc);
    } catch (...) {
        loaded.scenesError = std::current_exception();
    }
    return loaded;
}

void TF1_main::loadConfiguration()
{
    // Waits for the worker if it is not done; a load error is thrown here,
    // where it always was.
    m_firstRead = m_loading.get();
    m_doc = std::move(m_firstRead->doc);
}

void TF1_main::takeWallValues()
{
    if (m_firstRead->modelError)
        std::rethrow_exception(m_firstRead->modelError);
    // What sys_init sets.
    RuntimeModel &read = m_firstRead->model;
    // Only the fields sys_init sets are moved. Everything else in m_model, such as
    // sceneDesignMode, keeps its current value.
    m_model.sys = std::move(read.sys);
    m_model.monitor = std::move(read.monitor);
    m_model.avMatrices = std::move(read.avMatrices);
    m_model.vgaMatrices = std::move(read.vgaMatrices);
    m_model.units = std::move(read.units);
}

void TF1_main::createSceneObjects()
{
    m_roaming = std::make_unique<RoamingWindows>(*m_doc, m_model, *drawgrid1, *m_senders,
                                                 m_prompter);
    m_roaming->setMatrixSelectionReader([this] { readMatrixButtons(); });
    // This is set here rather than in createSenders because m_roaming does not exist until the
    // configuration is loaded.
    m_wallOps->setRoamingRecorder(
        [this](const GridRange &range, int multi, int source, int matrixIn) {
            m_roaming->createRoamingWindow(range, multi, source, matrixIn);
        });
    m_sceneDesign = std::make_unique<SceneDesign>(m_appDir, *m_doc, m_model, *drawgrid1,
                                                  *m_roaming, m_prompter);
    // The scheduler may be absent, for example when the serial lines failed and it was never
    // started, hence the null check.
    m_sceneDesign->setScenesChanged([this] {
        reloadScenes();
        refillSceneList();
        if (m_scheduler)
            m_scheduler->schedule_refresh();
    });
    m_sceneRecall = std::make_unique<SceneRecall>(*m_doc, m_model, *m_roaming, *m_senders);
}

void TF1_main::applySysValues()
{
    useSysValues();
    showSysValues();
}

void TF1_main::useSysValues()
{
    const TsysValues &sys = m_model.sys;
    // Without a SYS section the window keeps the title "QUELLIX_LCD" from the constructor, and the
    // senders keep their interval.
    if (!sys.hasSys)
        return;
    setStatusText(0, sys.corpname);
    m_senders->setInterval(sys.command_delay);
}

void TF1_main::showSysValues()
{
    const TsysValues &sys = m_model.sys;
    if (!sys.hasSys)
        return;
    flowlabel1->setText(sys.corpname);
    wallPanel->centreTitle();
    setWindowTitle(sys.title);
}

void TF1_main::Gui_init()
{
    readGuiValues();
    fillGuiWidgets();
}

void TF1_main::readGuiValues()
{
    m_doc->select(QStringLiteral("/info/Mode")).text(); // read, as the file asks; unused

    const MatrixSelection selection = readMatrixSelection(*m_doc);
    // One button of a row is on; with several "True" in the file the first
    // counts, for the button shown and for the source code alike.
    m_guiValues = GuiValues{};
    // firstAv() returning 0 means no AV button is on. In that case the button stays 0 ("none") and
    // currentSourceCode is left unchanged.
    if (const int av = selection.firstAv()) {
        m_guiValues.avButton = av;
        m_model.currentSourceCode = av;
    }
    if (const int vga = selection.selectedVga()) {
        m_guiValues.vgaButton = vga;
        m_model.selectedVgaMatrix = vga;
    }

    Tmonitor &wall = m_model.monitor;
    const MatrixLine av =
        readSourceList(m_guiValues.avLabels, QStringLiteral("/info/AVJZ/") + wall.av_matrix,
                       QStringLiteral("AVin"), tr("AV矩阵的输入通道"));
    // The line values read with the source list are copied into the wall record for use by the
    // senders' matrix commands.
    wall.av_prot = av.prot;
    wall.av_port = av.port;
    wall.av_baud = av.baud;
    wall.av_parity = av.parity;

    const MatrixLine vga =
        readSourceList(m_guiValues.vgaLabels, QStringLiteral("/info/RGBJZ/") + wall.vga_matrix,
                       QStringLiteral("RGBin"), tr("VGA矩阵的输入通道"));
    wall.vga_prot = vga.prot;
    wall.vga_port = vga.port;
    wall.vga_baud = vga.baud;
    wall.vga_parity = vga.parity;

    // The grid takes the row and column counts before reloadScenes. Its cell sizes follow later in
    // fillGuiWidgets, once the widget has a size.
    drawgrid1->setGridSize(wall.row, wall.col);
    reloadScenes();
    // Panel 1 shows the clock's date in the system locale's short format.
    setStatusText(1, QLocale::system().toString(m_clock.now().date(), QLocale::ShortFormat));
}

void TF1_main::fillGuiWidgets()
{
    // The button ids are the matrix numbers (1–8 for AV, 9–10 for VGA), and 0 is skipped as "none
    // checked".
    if (m_guiValues.avButton)
        avButtons->button(m_guiValues.avButton)->setChecked(true);
    if (m_guiValues.vgaButton)
        vgaButtons->button(m_guiValues.vgaButton)->setChecked(true);
    // std::exchange hands the labels over and leaves m_guiValues empty, so they are not held
    // twice.
    AVlist->setLabels(std::exchange(m_guiValues.avLabels, {}));
    VGAlist->setLabels(std::exchange(m_guiValues.vgaLabels, {}));
    const Tmonitor &wall = m_model.monitor;
    // Each cell size is derived from the grid's current pixel width or height and the column or
    // row count.
    drawgrid1->setCellSize(defaultSectionSize(drawgrid1->width(), wall.col),
                           defaultSectionSize(drawgrid1->height(), wall.row));
    refillSceneList();
}

MatrixLine TF1_main::readSourceList(QStringList &labels, const QString &matrixPath,
                                   const QString &inputs, const QString &defaultName)
{
    const MatrixLine line = readMatrixLine(*m_doc, matrixPath);
    labels = channelLabels(*m_doc, matrixPath, inputs, defaultName, line.jzin);
    return line;
}

void TF1_main::reloadScenes()
{
    try {
        QStringList skipped;
        if (m_firstRead) {
            // The first time during creation: the table the loading worker
            // read; nothing has changed the document since.
            LoadedConfiguration &read = *m_firstRead;
            if (read.scenesError)
                std::rethrow_exception(std::exchange(read.scenesError, nullptr));
            m_sceneTable = std::move(read.scenes);
            skipped = std::move(read.skippedScenes);
        } else {
            // After creation the table is re-read from the document, which scene design or the
            // schedule editor may have changed.
            skipped = reloadSceneTable(m_sceneTable, *m_doc);
        }
        // Skipped entries are shown together, one per line, in a single message.
        if (!skipped.isEmpty())
            m_prompter.message(skipped.join(QLatin1Char('\n')), QString(), Prompter::Icon::Error);
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
}

void TF1_main::guarded(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const AppError &e) {
        m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
    }
}

void TF1_main::refillSceneList()
{
    // falist is null before buildWidgets. fillGuiWidgets calls this again once the list exists.
    if (!falist)
        return; // filled when the widgets are built
    QStringList labels;
    labels.reserve(m_sceneTable.size());
    for (const TFA &entry : m_sceneTable)
        labels << sceneListText(entry);
    falist->setLabels(labels);
}

bool TF1_main::openSerialChannels()
{
    // The line factory reads sys.ini from the application directory.
    SerialPortLineFactory factory{SysIni(m_appDir)};
    const SerialOpenResult result = m_channels->open(m_model.monitor, factory, m_prompter);
    if (!result.creationMayContinue)
        return false;
    setStatusText(2, result.statusText);
    connect(m_channels.get(), &SerialChannels::statusTextChanged, this,
            [this](const QString &text) { setStatusText(2, text); });
    // A line back after its device went away: panel 2 says so, and the
    // monitor keeps the moment.
    connect(m_channels.get(), &SerialChannels::lineRestored, this,
            [this](const QString &text) { m_senders->logToMonitor(text); });
    return true;
}

void TF1_main::startScheduler()
{
    // A second call leaves the running scheduler as it is.
    if (m_scheduler)
        return;
    SchedulerHooks hooks;
    hooks.recall = [this](const QString &key) {
        ActivityEntry entry;
        entry.who = QStringLiteral("schedule");
        entry.op = QStringLiteral("recall");
        // The logged scene name is the key without its first two characters.
        entry.scene = key.mid(2);
        try {
            scheduledRecall(key, *m_doc, m_model.monitor, *m_senders, *m_sceneRecall);
            entry.outcome = QStringLiteral("sent");
        } catch (const AppError &e) {
            entry.outcome = QStringLiteral("refused");
            entry.reason = e.text();
            recordActivity(entry);
            // The refusal is logged and then rethrown, so the scheduler still sees the failure.
            // Each recall is recorded exactly once, whether sent or refused.
            throw;
        }
        recordActivity(entry);
    };
    // Lets the scheduler check whether scene design is in progress.
    hooks.designing = [this] { return m_model.sceneDesignMode; };
    hooks.notice = [this](const QString &text) {
        setStatusText(3, text);
        m_senders->logToMonitor(text);
    };
    m_scheduler = std::make_unique<Scheduler>(m_clock, m_sceneTable, m_prompter, std::move(hooks));
    m_scheduler->start();
}

void TF1_main::stopScheduler()
{
    // Resetting an empty pointer does nothing, so the close event and the destructor can both call
    // this.
    m_scheduler.reset();
}

void TF1_main::N19Click()
{
    {
        TF4_faauto_def editor(*m_doc, m_sceneTable, m_prompter, this);
        // The schedule editor opens on the wall group of the current tab.
        editor.setWallGroup(RzPageControl2->currentIndex());
        editor.exec();
    }
    reloadScenes();
    refillSceneList();
    if (m_scheduler)
        m_scheduler->schedule_refresh();
}

void TF1_main::avMatrixButtonClick(int number)
{
    // The model takes the new selection before the write, so it holds even if saving fails and the
    // error is shown.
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
    // N1 is enabled only outside scene design, while N7 and N3 are enabled only during it. Each
    // timer tick brings the menu in line with the mode.
    const bool designing = m_model.sceneDesignMode;
    findChild<QAction *>(QStringLiteral("N1"))->setEnabled(!designing);
    findChild<QAction *>(QStringLiteral("N7"))->setEnabled(designing);
    findChild<QAction *>(QStringLiteral("N3"))->setEnabled(designing);
}

void TF1_main::FormResize()
{
    // m_roaming exists only after prepareCreation and wallPanel only after buildWidgets, so both
    // are checked.
    if (m_roaming && m_widgetsBuilt)
        guarded([this] {
            // The roaming windows first get the grid's new area and re-lay themselves; the panel
            // then takes the grid's resulting size.
            m_roaming->setGridArea(wallPanel->gridArea().size());
            m_roaming->FormResize();
            wallPanel->setGridExtent(drawgrid1->size());
        });
}

void TF1_main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TF1_main::applyRights()
{
    // The menu items on the restricted list are disabled for a restricted user and enabled for
    // every other user.
    const bool restricted = isRestrictedUser(m_session.userName);
    for (const QString &name : restrictedMenuItems())
        if (QAction *item = menuBar()->findChild<QAction *>(name))
            item->setEnabled(!restricted);
}

void TF1_main::setStatusText(int panel, const QString &text)
{
    // Kept until the status bar exists (texts told during the login).
    m_statusTexts[panel] = text;
    // m_statusPanels stays empty until buildStatusBar runs. Until then the text is only stored.
    if (!m_statusPanels.isEmpty())
        m_statusPanels.at(panel)->setText(text);
}

QString TF1_main::statusText(int panel) const
{
    return m_statusTexts.at(panel);
}

void TF1_main::showEvent(QShowEvent *event)
{
    // Rights are applied on every show, so a newly set session takes effect the next time the
    // window appears.
    applyRights();
    // The window is centred on the primary screen's available area only the first time it is
    // shown.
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
    // No scheduled recall runs once the window has closed.
    stopScheduler();
    QMainWindow::closeEvent(event);
}

void TF1_main::drawGrid1MouseUp(const GridRange &range)
{
    // Panel 3 shows the selected grid range.
    setStatusText(3, rangeStatusText(range));
}

void TF1_main::readMatrixButtons()
{
    // The first checked AV button is the selected AV matrix; with none
    // checked the current source code stays as it is.
    if (!m_widgetsBuilt)
        return; // the values read from the file stand
    // The ids 1–8 are checked in order and the first checked one wins, the same rule readGuiValues
    // applies to the file.
    for (int k = 1; k <= 8; ++k) {
        if (avButtons->button(k)->isChecked()) {
            m_model.currentSourceCode = k;
            break;
        }
    }
    for (int k : {9, 10}) {
        if (vgaButtons->button(k)->isChecked()) {
            m_model.selectedVgaMatrix = k;
            break;
        }
    }
}

void TF1_main::drawGrid1DragDrop(QWidget *sourceList)
{
    readMatrixButtons();
    // qobject_cast yields null for anything that is not a QTreeWidget, so other drag sources and
    // an empty selection are ignored.
    auto *list = qobject_cast<QTreeWidget *>(sourceList);
    if (!list || !list->currentItem())
        return;
    const QString itemText = list->currentItem()->text(0);
    const QString name = list->objectName();
    // The source is chosen by object name. A list with any other name does nothing.
    if (name == QLatin1String("AVlist"))
        m_wallOps->sourceDrop(MatrixKind::Av, itemText);
    else if (name == QLatin1String("VGAlist"))
        m_wallOps->sourceDrop(MatrixKind::Vga, itemText);
    else if (name == QLatin1String("falist"))
        recallFromList(itemText);
}

void TF1_main::drawGrid1KeyDown()
{
    // m_monitor follows only the newest window, so the monitor hook feeds that window alone.
    m_monitor = Tf4_monitor::openNew(this);
}

void TF1_main::N8Click() { m_wallOps->spliceOrSplit(true); }
void TF1_main::N9Click() { m_wallOps->spliceOrSplit(false); }
void TF1_main::signClick(const ScreenInput &input) { m_wallOps->sourceMenu(input); }
void TF1_main::btnClick(const ScreenInput &input) { m_wallOps->distributor(input); }
void TF1_main::RzButton2Click() { m_wallOps->powerOff(); }
void TF1_main::RzRadioButton1Click() { m_wallOps->blanking(true); }
void TF1_main::RzRadioButton2Click() { m_wallOps->blanking(false); }
void TF1_main::VGA1Click() { m_wallOps->vgaAutoAdjust(); }
void TF1_main::N10Click() { m_wallOps->initialScene(); }

// Scene design commands can refuse with AppError. guarded shows the error, and the console goes
// on.
void TF1_main::N1Click() { guarded([this] { m_sceneDesign->N1Click(); }); }
void TF1_main::N7Click() { guarded([this] { m_sceneDesign->N7Click(); }); }
void TF1_main::N3Click() { guarded([this] { m_sceneDesign->N3Click(this); }); }
void TF1_main::N24Click() { guarded([this] { m_roaming->N24Click(); }); }

void TF1_main::RzButton3Click()
{
    // QAbstractSpinBox::text() returns the displayed text, including any prefix or suffix, and
    // that string is what borderRefresh receives.
    auto text = [this](const char *name) {
        return findChild<QAbstractSpinBox *>(QLatin1String(name))->text();
    };
    m_wallOps->borderRefresh(text("topedt"), text("bottomedt"), text("leftedt"), text("rightedt"));
}
