#pragma once

#include "app/login.h"
#include "config/runtime_model.h"
#include "config/scene_table.h"

#include <QMainWindow>
#include <memory>

class Clock;
class CollapsibleGroup;
class CollapsibleGroupBar;
class CommandNodeOwner;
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
class SourceList;
class WallPanel;
class tpictureGrid;

// The operator console. Construction builds the widgets only; FormCreate
// loads the configuration and sets up the running system. The widgets carry
// their component names as object names.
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
    void FormCreate();

    QString appDir() const { return m_appDir; }
    ConfigDocument &document() { return *m_doc; }
    RuntimeModel &model() { return m_model; }
    const QVector<TFA> &sceneTable() const { return m_sceneTable; }
    CommandNodeOwner &buildOwner() { return *m_buildOwner; }
    CommandNodeOwner &queueOwner() { return *m_queueOwner; }
    Prompter &prompter() { return m_prompter; }
    Clock &clock() { return m_clock; }
    Launcher &launcher() { return m_launcher; }

    // The logged-in user; the rights follow it each time the window shows.
    void setSession(const LoginSession &session) { m_session = session; }
    const LoginSession &session() const { return m_session; }
    LoginSession &session() { return m_session; }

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
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;

signals:
    void shown();

public slots:
    void Gui_init();
    void avMatrixButtonClick(int number); // "AV1" … "AV8"
    void vgaMatrixButtonClick(int number); // "VGA1" (9), "VGA2" (10)
    void Timer2Timer();
    void FormResize();
    void applyRights();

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
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);

    // Creation steps.
    void loadLogo();
    void createNodeOwners();
    void loadConfiguration();
    void applySysValues();
    void openSerialChannels();
    void startScheduler();
    void stopScheduler();
    void refillSceneList();

    QString m_appDir;
    Prompter &m_prompter;
    Clock &m_clock;
    Launcher &m_launcher;
    std::unique_ptr<ConfigDocument> m_doc;
    RuntimeModel m_model;
    QVector<TFA> m_sceneTable;
    std::unique_ptr<CommandNodeOwner> m_buildOwner;
    std::unique_ptr<CommandNodeOwner> m_queueOwner;
    LoginSession m_session;
    QList<QLabel *> m_statusPanels;
    bool m_centred = false;
};
