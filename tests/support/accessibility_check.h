#pragma once

#include <QStringList>
#include <QtTest/QtTest>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace testsupport {

// What a screen reader would get wrong in the accessibility tree of
// `window` (the window, its children, its menu bar with the menus), one
// line per fault with the path of names that leads to it:
// - a name that is the object's own objectName (a component name);
// - a label whose name is not the text it shows (a label without text,
//   such as a picture, may carry a short description);
// - an empty name where the object shows text: a button, a group box
//   title, a menu item, a window title.
// Open pop-up menus belong to no window; pass their interface to the first
// overload, or check them through findFromRoot().
QStringList accessibilityFaults(QAccessibleInterface *root);
QStringList accessibilityFaults(QWidget *window);

// The interface of `object` found by walking down from the application's
// root as assistive technology does; nullptr when no path leads there.
QAccessibleInterface *findFromRoot(const QObject *object);

} // namespace testsupport

// Fails the running test function when `window`'s tree has faults; each
// one is printed as a warning first (a failure message would be cut short).
#define QUELLIX_VERIFY_ACCESSIBLE(window)                                            \
    do {                                                                             \
        const QStringList quellixFaults_ = testsupport::accessibilityFaults(window); \
        for (const QString &fault : quellixFaults_)                                  \
            qWarning("%s", qPrintable(fault));                                       \
        QVERIFY2(quellixFaults_.isEmpty(), "accessibility faults, listed above");    \
    } while (false)
