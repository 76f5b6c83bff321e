#include "look/accessibility.h"

#include <QAccessible>
#include <QAccessibleApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

namespace look {

namespace {

// The application root with the open pop-up menus after its windows.
class ConsoleApplicationAccessible : public QAccessibleApplication
{
public:
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + int(openMenus().size());
    }

    QAccessibleInterface *child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QMenu *> menus = openMenus();
        index -= windows;
        return index < menus.size() ? QAccessible::queryAccessibleInterface(menus[index])
                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int index = QAccessibleApplication::indexOfChild(child);
        if (index >= 0 || !child)
            return index;
        const int menu = int(openMenus().indexOf(qobject_cast<QMenu *>(child->object())));
        return menu < 0 ? -1 : QAccessibleApplication::childCount() + menu;
    }

private:
    // In the order the windows were created, which stays the same while
    // they are open.
    QList<QMenu *> openMenus() const
    {
        QList<QMenu *> menus;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->type() != Qt::Popup || !window->isVisible())
                continue;
            QAccessibleInterface *iface = window->accessibleRoot();
            auto *menu = iface ? qobject_cast<QMenu *>(iface->object()) : nullptr;
            if (menu && iface->parent() == this)
                menus << menu;
        }
        return menus;
    }
};

QAccessibleInterface *applicationFactory(const QString &, QObject *object)
{
    if (object && object == QCoreApplication::instance())
        return new ConsoleApplicationAccessible;
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(applicationFactory);
    // A root asked for before now is Qt's own: drop it, so that the next
    // question makes ours.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(qApp);
    if (root && !dynamic_cast<ConsoleApplicationAccessible *>(root))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(root));
}

} // namespace look
