// The widgets of the main window: menus, status bar, the wall page with its
// grid and the group bar, and the timers.
#include "app/U1_main.h"

#include "app/group_bar.h"
#include "app/source_list.h"
#include "app/wall_panel.h"
#include "wall/picture_grid.h"
#include "wall/switching.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

namespace {

// The object name is the key connectSwitching uses with findChild. Turning auto-default off keeps
// Enter from pressing the button.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

// The caption also serves as the accessible name; the object name is used for lookup by findChild.
QRadioButton *radio(const QString &name, const QString &caption, QWidget *parent)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setAccessibleName(caption);
    return r;
}

// A label's accessible name is its text, so none is set on labels.
QLabel *label(const QString &caption, QWidget *parent)
{
    return new QLabel(caption, parent);
}

// A 0 to 100 border value. Its label is not set as a buddy, so the accessible name comes from the
// caption.
QSpinBox *borderEdit(const QString &name, const QString &caption, QWidget *parent)
{
    auto *e = new QSpinBox(parent);
    e->setObjectName(name);
    e->setAccessibleName(caption);
    e->setRange(0, 100);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// The object name set here is what connectSwitching and connectSettings look up. A renamed item
// makes findChild return null, and its connection then fails.
QAction *TF1_main::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// Only the exit item is connected here. Every other item is connected by object name later, so
// this must run before connectSwitching and connectSettings.
void TF1_main::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("文件"));
    file->setObjectName(QStringLiteral("menuFile"));
    addItem(file, QStringLiteral("N35"), tr("新增场景设计"));
    addItem(file, QStringLiteral("N36"), tr("取消场景设计"));
    addItem(file, QStringLiteral("N33"), tr("保存场景设计"));
    addItem(file, QStringLiteral("N19"), tr("查看所有场景"));
    file->addSeparator();
    addItem(file, QStringLiteral("N10"), tr("初始化场景"));
    file->addSeparator();
    QAction *exit = addItem(file, QStringLiteral("menuExit"), tr("退出"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *settings = menuBar()->addMenu(tr("设置"));
    settings->setObjectName(QStringLiteral("menuSettings"));
    QMenu *matrix = settings->addMenu(tr("矩阵设置"));
    matrix->setObjectName(QStringLiteral("menuMatrixSettingsMenu"));
    // The submenu's own action carries the name that restrictedMenuItems lists, so that one name
    // stands for the whole matrix submenu.
    matrix->menuAction()->setObjectName(QStringLiteral("menuMatrixSettings"));
    addItem(matrix, QStringLiteral("AV2"), tr("AV  矩阵设置"));
    addItem(matrix, QStringLiteral("RGB2"), tr("VGA 矩阵设置"));
    addItem(settings, QStringLiteral("N14"), tr("屏幕设置"));
    addItem(settings, QStringLiteral("N21"), tr("密码设置"));
    addItem(settings, QStringLiteral("N12"), tr("系统设置"));

    QMenu *help = menuBar()->addMenu(tr("HELP"));
    help->setObjectName(QStringLiteral("menuHelp"));
    addItem(help, QStringLiteral("N18"), tr("帮助"));
    addItem(help, QStringLiteral("NActivityLog"), tr("操作记录"));
    addItem(help, QStringLiteral("N17"), tr("关于"));

    // The grid's context menu: a sources submenu built from SourceMenuInputs, then splice, split
    // and VGA auto-adjust items.
    gridMenu = new QMenu(this);
    gridMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu *sources = gridMenu->addMenu(tr("信源"));
    sources->setObjectName(QStringLiteral("N4Menu"));
    sources->menuAction()->setObjectName(QStringLiteral("N4"));
    for (int i = 0; i < int(std::size(SourceMenuInputs)); ++i) {
        const ScreenInput &input = SourceMenuInputs[i];
        QAction *item = addItem(sources, QLatin1String(input.objectName),
                                QLatin1String(input.caption));
        // The lambda keeps a reference to the table entry, so SourceMenuInputs must outlive the
        // menu.
        connect(item, &QAction::triggered, this, [this, &input] { signClick(input); });
        if (i == 1 || i == 3) // after AV2 and after VGA2
            sources->addSeparator();
    }
    gridMenu->addSeparator();
    addItem(gridMenu, QStringLiteral("N8"), tr("拼接"));
    addItem(gridMenu, QStringLiteral("N9"), tr("分解"));
    gridMenu->addSeparator();
    addItem(gridMenu, QStringLiteral("VGA1"), tr("VGA自动调整"));

    // The wall panel's context menu. Its N1, N7 and N3 items share slots with N35, N36 and N33 of
    // the File menu.
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    addItem(PopupMenu4, QStringLiteral("N24"), tr("删除所有操作"));
    PopupMenu4->addSeparator();
    addItem(PopupMenu4, QStringLiteral("N1"), tr("进入场景设计"));
    addItem(PopupMenu4, QStringLiteral("N7"), tr("取消场景设计"));
    addItem(PopupMenu4, QStringLiteral("N3"), tr("保存场景设计"));
}

void TF1_main::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // One minimum width per panel. m_statusTexts must hold at least four texts, because at() is
    // read for each panel.
    const int widths[] = {250, 150, 300, 50};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        // The designed widths are the least a panel takes: a text longer in
        // some font widens its panel instead of losing its end. The last
        // panel runs to the window's edge, as status bars do.
        panel->setMinimumWidth(widths[i]);
        panel->setText(m_statusTexts.at(i));
        // Only the fourth panel gets stretch 1, so it takes the width left over.
        bar->addWidget(panel, i < 3 ? 0 : 1);
        // The order in m_statusPanels is the index that setStatusText uses, 0 to 3.
        m_statusPanels << panel;
    }
}

// drawgrid1 must already exist. gridMenu and PopupMenu4 are dereferenced only when a menu pops up,
// but must exist by then.
void TF1_main::buildWallPage()
{
    RzPageControl2 = new QTabWidget(this);
    RzPageControl2->setObjectName(QStringLiteral("RzPageControl2"));
    RzPageControl2->setDocumentMode(true);
    RzPageControl2->setTabBarAutoHide(true); // one page: the header stays hidden
    // Every page change re-runs FormResize.
    connect(RzPageControl2, &QTabWidget::currentChanged, this, &TF1_main::FormResize);

    wallPanel = new WallPanel;
    RzPageControl2->addTab(wallPanel, tr("第一组屏"));
    wallPanel->setAccessibleName(tr("第一组屏"));
    connect(wallPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu4->popup(wallPanel->mapToGlobal(pos)); });

    flowlabel1 = new QLabel(QStringLiteral("--"), wallPanel);
    flowlabel1->setObjectName(QStringLiteral("flowlabel1"));
    QFont titleFont = flowlabel1->font();
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    flowlabel1->setFont(titleFont);
    QPalette titlePalette = flowlabel1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    flowlabel1->setPalette(titlePalette);
    // The title's position inside the page; setParts later hands it to the panel as its title.
    flowlabel1->move(0, 38);

    // Made at construction; in the page between the title and the side panel.
    drawgrid1->setParent(wallPanel);
    // Without the custom policy, the grid never emits customContextMenuRequested. The position is
    // relative to the viewport, which is why it is mapped from there.
    drawgrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(drawgrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        gridMenu->popup(drawgrid1->viewport()->mapToGlobal(pos));
    });

    auto *side = new QWidget(wallPanel);
    side->setObjectName(QStringLiteral("RzPanel2"));
    side->setAutoFillBackground(true);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(0);

    groupBar = new CollapsibleGroupBar(side);
    groupBar->addGroup(tr("单元控制"), buildUnitControlGroup(), false, false);
    groupBar->addGroup(tr("AV 信  号"), buildAvGroup(), true, true);
    groupBar->addGroup(tr("VGA 信号"), buildVgaGroup(), false, true);
    groupBar->addGroup(tr("分配器拼接"), buildDistributorGroup(), false, false);
    groupBar->addGroup(tr("场        景"), buildSceneGroup(), false, true);
    // Stretch 1 gives the group bar all the height above the logo's fixed 58 pixels.
    sideLayout->addWidget(groupBar, 1);

    logoImage = new QLabel(side);
    logoImage->setObjectName(QStringLiteral("Image1"));
    logoImage->setAccessibleName(tr("公司标志"));
    logoImage->setFixedHeight(58);
    logoImage->setScaledContents(true);
    sideLayout->addWidget(logoImage);

    // The panel receives the grid, the side panel and the title, and is told the design size
    // DesignWidth by DesignHeight.
    wallPanel->setParts(drawgrid1, side, flowlabel1);
    wallPanel->setDesignWindowSize(QSize(DesignWidth, DesignHeight));
    setCentralWidget(RzPageControl2);
}

// Built without a parent; addGroup receives the returned widget.
QWidget *TF1_main::buildUnitControlGroup()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto *power = new QHBoxLayout;
    QPushButton *on = button(QStringLiteral("RzButton1"), tr("开机"), box);
    // The power-on button starts disabled, and nothing here enables it.
    on->setEnabled(false);
    power->addWidget(on);
    power->addWidget(button(QStringLiteral("RzButton2"), tr("关机"), box));
    layout->addLayout(power);

    auto *blanking = new QGroupBox(tr("消隐功能"), box);
    blanking->setObjectName(QStringLiteral("RzGroupBox1"));
    blanking->setAccessibleName(tr("消隐功能"));
    auto *grid = new QGridLayout(blanking);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(5);
    grid->addWidget(label(tr("消隐："), blanking), 0, 0);
    auto *radios = new QHBoxLayout;
    radios->addWidget(radio(QStringLiteral("RzRadioButton1"), tr("开"), blanking));
    radios->addWidget(radio(QStringLiteral("RzRadioButton2"), tr("关"), blanking));
    radios->addStretch(1);
    grid->addLayout(radios, 0, 1, 1, 3);
    grid->addWidget(label(tr("边框："), blanking), 1, 0, 1, 4);
    grid->addWidget(label(tr("上："), blanking), 2, 0);
    // The "border field" disambiguation lets the spin box's accessible name be translated apart
    // from the label of the same text.
    grid->addWidget(borderEdit(QStringLiteral("topedt"), tr("上：", "border field"), blanking),
                    2, 1);
    grid->addWidget(label(tr("下："), blanking), 2, 2);
    grid->addWidget(borderEdit(QStringLiteral("bottomedt"), tr("下：", "border field"), blanking),
                    2, 3);
    grid->addWidget(label(tr("左："), blanking), 3, 0);
    grid->addWidget(borderEdit(QStringLiteral("leftedt"), tr("左：", "border field"), blanking),
                    3, 1);
    grid->addWidget(label(tr("右："), blanking), 3, 2);
    grid->addWidget(borderEdit(QStringLiteral("rightedt"), tr("右：", "border field"), blanking),
                    3, 3);
    grid->addWidget(button(QStringLiteral("RzButton3"), tr("刷新"), blanking), 4, 0, 1, 4);
    // Only the spin box columns stretch, so the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(blanking);

    layout->addWidget(button(QStringLiteral("RzButton4"), tr("VGA自动调整"), box));
    layout->addWidget(button(QStringLiteral("RzButton5"), tr("初始场景"), box));
    return box;
}

QWidget *TF1_main::buildAvGroup()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    auto *radios = new QGridLayout;
    radios->setHorizontalSpacing(2);
    radios->setVerticalSpacing(2);
    // The ids match the AV numbers 1 to 8, and idClicked passes that number to
    // avMatrixButtonClick. QButtonGroup is exclusive by default, so only one AV stays checked.
    avButtons = new QButtonGroup(this);
    for (int k = 1; k <= 8; ++k) {
        QRadioButton *r = radio(QStringLiteral("rbav%1").arg(k, 2, 10, QLatin1Char('0')),
                                QStringLiteral("AV%1").arg(k), box);
        avButtons->addButton(r, k);
        // Two rows of four. For example, k = 6 gives row 5/4 = 1 and column 5%4 = 1.
        radios->addWidget(r, (k - 1) / 4, (k - 1) % 4);
    }
    connect(avButtons, &QButtonGroup::idClicked, this, &TF1_main::avMatrixButtonClick);
    layout->addLayout(radios);
    AVlist = new SourceList(QStringLiteral("AVlist"), tr("AV矩阵输入通道"),
                            tr("选定本矩阵通道，拖入屏幕区域"), box);
    layout->addWidget(AVlist, 1);
    return box;
}

QWidget *TF1_main::buildVgaGroup()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    auto *radios = new QHBoxLayout;
    // Ids 9 and 10 follow the numbering of selectedVga and the VGA09 and VGA10 attributes in
    // console_core.
    vgaButtons = new QButtonGroup(this);
    vgaButtons->addButton(radio(QStringLiteral("rbvga09"), QStringLiteral("VGA1"), box), 9);
    vgaButtons->addButton(radio(QStringLiteral("rbvga10"), QStringLiteral("VGA2"), box), 10);
    for (QAbstractButton *b : vgaButtons->buttons())
        radios->addWidget(b);
    radios->addStretch(1);
    connect(vgaButtons, &QButtonGroup::idClicked, this, &TF1_main::vgaMatrixButtonClick);
    layout->addLayout(radios);
    VGAlist = new SourceList(QStringLiteral("VGAlist"), tr("VGA矩阵输入通道"),
                             tr("选定本矩阵通道，拖入屏幕区域"), box);
    layout->addWidget(VGAlist, 1);
    return box;
}

QWidget *TF1_main::buildDistributorGroup()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(6);
    // Two columns: the first four buttons on the left, the others on the right.
    for (int i = 0; i < int(std::size(DistributorInputs)); ++i) {
        const ScreenInput &input = DistributorInputs[i];
        QPushButton *b = button(QLatin1String(input.objectName), QLatin1String(input.caption), box);
        // As in the sources menu, the lambda holds a reference into DistributorInputs, which must
        // outlive the button.
        connect(b, &QPushButton::clicked, this, [this, &input] { btnClick(input); });
        grid->addWidget(b, i % 4, i / 4);
    }
    return box;
}

QWidget *TF1_main::buildSceneGroup()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    falist = new SourceList(QStringLiteral("falist"), tr("场景列表"),
                            tr("选定本场景，拖入屏幕区域调用本场景"), box);
    layout->addWidget(falist, 1);
    return box;
}

void TF1_main::buildTimers()
{
    // A one-second timer, started at once; each tick calls Timer2Timer.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TF1_main::Timer2Timer);
    Timer2->start();
}

// Uses findChild, so the menus and the unit-control buttons must already be built. A missing name
// gives a null sender, and that connection fails.
void TF1_main::connectSwitching()
{
    connect(drawgrid1, &tpictureGrid::rangeSelected, this, &TF1_main::drawGrid1MouseUp);
    connect(drawgrid1, &tpictureGrid::sourceDropped, this, &TF1_main::drawGrid1DragDrop);
    connect(drawgrid1, &tpictureGrid::serialMonitorRequested, this, &TF1_main::drawGrid1KeyDown);

    auto onAction = [this](const char *name, void (TF1_main::*slot)()) {
        connect(findChild<QAction *>(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    onAction("N8", &TF1_main::N8Click);
    onAction("N9", &TF1_main::N9Click);
    onAction("VGA1", &TF1_main::VGA1Click);
    onAction("N10", &TF1_main::N10Click);
    onAction("N19", &TF1_main::N19Click);
    // The File menu item and the wall popup item share one slot.
    for (const char *item : {"N35", "N1"})
        onAction(item, &TF1_main::N1Click);
    for (const char *item : {"N36", "N7"})
        onAction(item, &TF1_main::N7Click);
    for (const char *item : {"N33", "N3"})
        onAction(item, &TF1_main::N3Click);
    onAction("N24", &TF1_main::N24Click);

    auto onButton = [this](const char *name, void (TF1_main::*slot)()) {
        connect(findChild<QAbstractButton *>(QLatin1String(name)), &QAbstractButton::clicked, this,
                slot);
    };
    onButton("RzButton2", &TF1_main::RzButton2Click);
    onButton("RzButton3", &TF1_main::RzButton3Click);
    // The unit-control buttons reuse the menu slots: RzButton4 acts as VGA1 and RzButton5 acts as
    // N10.
    onButton("RzButton4", &TF1_main::VGA1Click);
    onButton("RzButton5", &TF1_main::N10Click);
    onButton("RzRadioButton1", &TF1_main::RzRadioButton1Click);
    onButton("RzRadioButton2", &TF1_main::RzRadioButton2Click);
}
