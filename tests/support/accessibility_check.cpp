/*
 * Walks a Qt accessibility tree depth first and reports each object whose accessible name a screen
 * reader would read wrongly, judged against the text the object shows on screen. shownText() works
 * out that visible text for labels, buttons, group boxes, actions and windows, with mnemonic
 * ampersands removed and label rich text flattened. Walker::check() compares it with the
 * interface's Name and the objectName, and each fault line carries the chain of describe() strings
 * from the root down. findFromRoot() searches breadth first from the application's interface to
 * tell whether an object can be reached at all.
 */
#include "accessibility_check.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTextDocument>

namespace testsupport {

namespace {

// Mnemonic ampersands are not spoken: "&&" is one "&", a single "&" nothing.
QString withoutMnemonics(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // On '&' the index moves to the next character, which is then kept as it is: "Save &&
        // &Quit" becomes "Save & Quit", and a lone '&' at the end stops the loop with nothing
        // added.
        if (text[i] == QLatin1Char('&') && ++i >= text.size())
            break;
        out += text[i];
    }
    return out;
}

QString labelText(const QLabel *label)
{
    QString text = label->text();
    // AutoText counts as rich only when Qt::mightBeRichText guesses so. The HTML is then flattened
    // through QTextDocument, so tags and entities are not taken for shown text.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return withoutMnemonics(text);
}

// The text the object shows to a sighted user, empty when none.
QString shownText(const QObject *object)
{
    // The first cast that matches wins. A window that is also a label or button reports that text
    // rather than its title. QMenu is left out even though it is a window, and a window title is
    // returned without mnemonic stripping.
    if (const auto *label = qobject_cast<const QLabel *>(object))
        return labelText(label);
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return withoutMnemonics(button->text());
    if (const auto *box = qobject_cast<const QGroupBox *>(object))
        return withoutMnemonics(box->title());
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->isSeparator() ? QString() : withoutMnemonics(action->text());
    if (const auto *widget = qobject_cast<const QWidget *>(object))
        if (widget->isWindow() && !qobject_cast<const QMenu *>(widget))
            return widget->windowTitle();
    return QString();
}

QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    // Gives for example "QPushButton 'Save' (saveButton)". An interface without a QObject is shown
    // by its numeric role, and the parenthesised objectName is left off when it is empty.
    return QStringLiteral("%1 '%2'%3")
        .arg(object ? QLatin1String(object->metaObject()->className())
                    : QStringLiteral("role %1").arg(int(iface->role())),
             iface->text(QAccessible::Name),
             object && !object->objectName().isEmpty()
                 ? QStringLiteral(" (%1)").arg(object->objectName())
                 : QString());
}

class Walker
{
public:
    void walk(QAccessibleInterface *iface, const QString &path, int depth)
    {
        // The uniqueId set keeps a child that points back at an ancestor from being walked twice,
        // and the limit of 64 levels bounds the recursion. A null or invalid child is skipped
        // without a fault.
        if (!iface || !iface->isValid() || depth > 64 || m_seen.contains(QAccessible::uniqueId(iface)))
            return;
        m_seen.insert(QAccessible::uniqueId(iface));
        const QString here = path.isEmpty() ? describe(iface)
                                            : path + QStringLiteral(" > ") + describe(iface);
        check(iface, here);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), here, depth + 1);
    }

    QStringList faults;

private:
    void check(QAccessibleInterface *iface, const QString &where)
    {
        const QObject *object = iface->object();
        // Interfaces without a QObject are not checked, but walk() still visits their children.
        if (!object)
            return;
        const QString name = iface->text(QAccessible::Name);
        const QString shown = shownText(object);
        // At most one fault is recorded per object. A name equal to the objectName wins over a
        // label mismatch, which wins over a missing name.
        if (!object->objectName().isEmpty() && name == object->objectName())
            faults << QStringLiteral("named after its component: ") + where;
        else if (qobject_cast<const QLabel *>(object) && !shown.isEmpty() && name != shown)
            faults << QStringLiteral("label not named by its text '%1': ").arg(shown) + where;
        else if (name.isEmpty() && !shown.isEmpty())
            faults << QStringLiteral("no name for the text '%1': ").arg(shown) + where;
    }

    QSet<QAccessible::Id> m_seen;
};

} // namespace

QStringList accessibilityFaults(QAccessibleInterface *root)
{
    Walker walker;
    walker.walk(root, QString(), 0);
    return walker.faults;
}

QStringList accessibilityFaults(QWidget *window)
{
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    // Without an interface the result is a single fault line, so the verify macro still fails.
    if (!root)
        return {QStringLiteral("no accessibility interface for ") + window->objectName()};
    return accessibilityFaults(root);
}

QAccessibleInterface *findFromRoot(const QObject *object)
{
    // Breadth-first queue with the same uniqueId guard as the walker. It returns the first
    // interface whose object matches, and nullptr once the queue runs empty.
    QList<QAccessibleInterface *> queue{QAccessible::queryAccessibleInterface(qApp)};
    QSet<QAccessible::Id> seen;
    while (!queue.isEmpty()) {
        QAccessibleInterface *iface = queue.takeFirst();
        if (!iface || !iface->isValid() || seen.contains(QAccessible::uniqueId(iface)))
            continue;
        seen.insert(QAccessible::uniqueId(iface));
        if (iface->object() == object)
            return iface;
        for (int i = 0; i < iface->childCount(); ++i)
            queue << iface->child(i);
    }
    return nullptr;
}

} // namespace testsupport
