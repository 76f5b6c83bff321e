#pragma once

#include "app/console_core.h"
#include "app/login.h"
#include "config/runtime_model.h"
#include "comm/u4_monitor.h"
#include "scenes/scene_table.h"
#include "settings/settings_dialog.h"

#include <QMainWindow>
#include <QPointer>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class ActivityLog;
class Clock;
class CollapsibleGroup;
class CollapsibleGroupBar;
class CommandSenders;
class ConfigDocument;
class Launcher;
class Prompter;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class RemoteBridge;
class RemoteModule;
class RemoteService;
class Scheduler;
class RoamingWindows;
class SceneDesign;
class SceneRecall;
class SerialChannels;
class SourceList;
class WallOperations;
class WallPanel;
class tpictureGrid;
struct ActivityEntry;
struct ScreenInput;
struct WallActivity;

// The operator console. Construction starts reading the configuration file
// on a worker thread and makes what runs without the window's widgets (the
// senders, the wall grid that scene recalls lay their windows on); creation
// then takes the document over (or the reason it could not be loaded), sets
// up the running system and builds the widgets. The widgets carry their
// component names as object names.
class TF1_main : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1072;
    static constexpr int DesignHeight = 696;

    TF1_main(const QString &appDir, Prompter &prompter, Clock &clock, Launcher &launcher,
             QWidget *parent = nullptr);
    ~TF1_main() override;

    // The creation sequence; throws AppError (ConfigLoadError for the file
    // itself) when the configuration cannot be used. Nothing is written.
    // The same as prepareCreation() followed by buildWidgets().
    void FormCreate();
    // Creation in two steps, so that the login can come in between.
    // prepareCreation() reads the configuration, tells every message of
    // creation and starts the running system (serial lines, scheduler,
    // remote control); it throws as FormCreate does. buildWidgets() then
    // builds the menus, the status bar and the wall page and fills them
    // from what the first step read; call it once, after the first step
    // succeeded. Until then the status texts are kept and shown once the
    // status bar exists.
    void prepareCreation();
    void buildWidgets();
    bool widgetsBuilt() const { return m_widgetsBuilt; }

    QString appDir() const { return m_appDir; }
    ConfigDocument &document() { return *m_doc; }
    RuntimeModel &model() { return m_model; }
    const QVector<TFA> &sceneTable() const { return m_sceneTable; }
    SerialChannels &channels() { return *m_channels; }
    CommandSenders &senders() { return *m_senders; }
    WallOperations &wallOperations() { return *m_wallOps; }
    // The running scheduler, or nullptr before its start and after its stop.
    Scheduler *scheduler() const { return m_scheduler.get(); }
    // The scene objects exist once creation has loaded the configuration.
    RoamingWindows &roamingWindows() { return *m_roaming; }
    SceneRecall &sceneRecall() { return *m_sceneRecall; }
    // The serial monitor window receiving lines, or nullptr.
    Tf4_monitor *serialMonitor() const { return m_monitor; }
    Prompter &prompter() { return m_prompter; }
    Clock &clock() { return m_clock; }
    Launcher &launcher() { return m_launcher; }
    // How the settings dialogs are shown; tests drive them through it.
    void setModalRunner(ModalRunner runModal) { m_runModal = std::move(runModal); }

    // The logged-in user; the rights follow it each time the window shows.
    void setSession(const LoginSession &session) { m_session = session; }
    const LoginSession &session() const { return m_session; }
    LoginSession &session() { return m_session; }

    // The activity log (U1_main_activity.cpp). Actions are by the logged-in
    // user unless an actor is set ("schedule", "remote <address>").
    ActivityLog &activityLog() { return *m_activityLog; }
    QString actor() const;
    void setActor(const QString &who) { m_actor = who; }
    // Writes the entry by actor() unless it names someone; a log that
    // cannot be written is told once on the status bar and the monitor.
    void recordActivity(ActivityEntry entry);
    void recordLogin(const QString &userName, LoginResult result);
    // A scene of the scene list put on the wall ("005_大厅"), as its drop
    // on the grid does; false when it was refused: the reason goes to
    // *refusal when given, else the operator is told.
    bool recallFromList(const QString &itemText, QString *refusal = nullptr);
    // The last wall operation's outcome, as the activity log got it.
    const WallActivity &lastWallActivity() const { return *m_lastWallActivity; }
    void clearLastWallActivity();

    // The HTTP API when sys.ini [REMOTE] turns it on; reads the section and
    // starts it unless it runs (a section that cannot be used is told).
    void startRemote();
    RemoteService *remoteServer() const;

    void setStatusText(int panel, const QString &text);
    QString statusText(int panel) const;

    // Components.
    QTabWidget *RzPageControl2 = nullptr;
    WallPanel *wallPanel = nullptr;
    QLabel *flowlabel1 = nullptr;
    tpictureGrid *drawgrid1 = nullptr;
    QLabel *logoImage = nullptr;
    CollapsibleGroupBar *groupBar = nullptr;
    SourceList *AVlist = nullptr;
    SourceList *VGAlist = nullptr;
    SourceList *falist = nullptr;
    QButtonGroup *avButtons = nullptr;  // rbav01 … rbav08, id = matrix number
    QButtonGroup *vgaButtons = nullptr; // rbvga09, rbvga10, id = 9, 10
    QMenu *gridMenu = nullptr;
    QMenu *PopupMenu4 = nullptr;        // wall panel menu
    // Timer1, Timer3 and Timer4, the send timers, belong to senders().
    QTimer *Timer2 = nullptr;

signals:
    void shown();

public slots:
    void Gui_init();
    void avMatrixButtonClick(int number); // "AV1" … "AV8"
    void vgaMatrixButtonClick(int number); // "VGA1" (9), "VGA2" (10)
    void Timer2Timer();
    void FormResize();
    void applyRights();

    // Wall grid.
    void drawGrid1MouseUp(const GridRange &range);
    void drawGrid1DragDrop(QWidget *sourceList);
    void drawGrid1KeyDown(); // Ctrl+F8: a new serial monitor window
    // Grid menu and the switching controls of the side panel.
    void N8Click();                             // "拼接"
    void N9Click();                             // "分解"
    void signClick(const ScreenInput &input);   // "信源" items
    void btnClick(const ScreenInput &input);    // "分配器拼接" buttons
    void RzButton2Click();                      // "关机"
    void RzRadioButton1Click();                 // blanking "开"
    void RzRadioButton2Click();                 // blanking "关"
    void RzButton3Click();                      // "刷新"
    void VGA1Click();                           // "VGA自动调整"
    void N10Click();                            // "初始场景" / "初始化场景"
    void N19Click();                            // "查看所有场景": the schedule editor
    // Settings and help menus (U1_main_settings.cpp).
    void AV2Click();                            // "AV  矩阵设置"
    void RGB2Click();                           // "VGA 矩阵设置"
    void N14Click();                            // "屏幕设置"
    void N12Click();                            // "系统设置"
    void N21Click();                            // "密码设置"
    void N17Click();                            // "关于"
    void N18Click();                            // "帮助"
    void activityLogClick();                    // "操作记录"
    // Roaming windows and scenes.
    void N1Click();   // "进入场景设计" / "新增场景设计"
    void N7Click();   // "取消场景设计"
    void N3Click();   // "保存场景设计"
    void N24Click();  // "删除所有操作"

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Layout (U1_main_layout.cpp).
    void buildMenus();
    void buildStatusBar();
    void buildWallPage();
    QWidget *buildUnitControlGroup();
    QWidget *buildAvGroup();
    QWidget *buildVgaGroup();
    QWidget *buildDistributorGroup();
    QWidget *buildSceneGroup();
    void buildTimers();
    void connectSwitching();
    void connectSettings();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);

    // Creation steps.
    void createGrid();
    void loadLogo();
    void createSenders();
    void loadConfiguration();
    void takeWallValues(); // sys_init's result, read on the loading worker
    // The wall values of /info/SYS: applySysValues() does both parts.
    void applySysValues();
    void useSysValues();  // the status text and the senders' interval
    void showSysValues(); // the title in the wall page and the window
    // Gui_init in its two parts: what it reads from the document (and may
    // refuse, and tells), kept for the widgets; and the widgets filled.
    void readGuiValues();
    void fillGuiWidgets();
    bool openSerialChannels(); // false: the rest of creation is abandoned
    void startScheduler();
    void stopScheduler();
    void createSceneObjects();
    void reloadScenes(); // the scene table from the document; errors shown
    void refillSceneList();
    // Runs an operator's command; its error is shown, the console goes on.
    void guarded(const std::function<void()> &operation);
    // The input channels of one matrix, for its source list; returns the
    // matrix's line values for the wall group record.
    MatrixLine readSourceList(QStringList &labels, const QString &matrixPath,
                              const QString &inputs, const QString &defaultName);
    void readMatrixButtons();
    void recordWallActivity(const WallActivity &activity);
    // A settings dialog, logged as "saved" when it changed the configuration file.
    void recordSettings(const QString &dialog, const std::function<void()> &run);

    QString m_appDir;
    Prompter &m_prompter;
    Clock &m_clock;
    Launcher &m_launcher;
    // What the loading worker hands over: the document, and what creation
    // reads from it first (the wall values of sys_init and the scene table),
    // read there as plain values while nothing else can see the document.
    // An error of those reads is kept and raised at the step of creation
    // that uses them, so every message comes at the same point as ever.
    struct LoadedConfiguration
    {
        std::unique_ptr<ConfigDocument> doc;
        RuntimeModel model; // sys_init applied to a fresh model
        std::exception_ptr modelError;
        QVector<TFA> scenes;
        QStringList skippedScenes;
        std::exception_ptr scenesError;
    };
    static LoadedConfiguration loadAndRead(const QString &file);
    // Read and checked on a worker while the GUI thread gets on (the grid,
    // the login dialog); nothing else sees the document until creation has
    // taken it from here.
    std::future<LoadedConfiguration> m_loading;
    // The worker's reads, until creation has used them (or given up).
    std::optional<LoadedConfiguration> m_firstRead;
    std::unique_ptr<ConfigDocument> m_doc;
    RuntimeModel m_model;
    QVector<TFA> m_sceneTable;
    // Declared in this order so that the senders go before the lines.
    std::unique_ptr<SerialChannels> m_channels;
    std::unique_ptr<CommandSenders> m_senders;
    std::unique_ptr<WallOperations> m_wallOps;
    std::unique_ptr<Scheduler> m_scheduler; // reads the scene table, calls the senders
    std::unique_ptr<RoamingWindows> m_roaming;
    std::unique_ptr<SceneDesign> m_sceneDesign;
    std::unique_ptr<SceneRecall> m_sceneRecall;
    QPointer<Tf4_monitor> m_monitor;
    LoginSession m_session;
    std::unique_ptr<ActivityLog> m_activityLog;
    QString m_actor;
    bool m_activityErrorShown = false;
    QList<QLabel *> m_statusPanels;
    QStringList m_statusTexts{QString(), QString(), QString(), QString()};
    // What readGuiValues read for the widgets, until fillGuiWidgets.
    struct GuiValues
    {
        int avButton = 0;  // 0: none checked
        int vgaButton = 0;
        QStringList avLabels;
        QStringList vgaLabels;
    };
    GuiValues m_guiValues;
    bool m_widgetsBuilt = false;
    bool m_centred = false;
    ModalRunner m_runModal = execRunner();
    std::unique_ptr<WallActivity> m_lastWallActivity;
    // Last, so that they go first: no request reaches a half-destroyed window.
    std::unique_ptr<RemoteBridge> m_remoteBridge;
    std::unique_ptr<RemoteModule> m_remote;
};
