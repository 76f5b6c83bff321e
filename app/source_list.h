#pragma once

#include <QPoint>
#include <QTreeWidget>

class QDrag;

// A one-column list of sources (matrix channels or scenes) that the operator
// drags onto the wall grid. A drag begins after a single left press once the
// mouse has moved the system's drag distance; a double-click never starts
// one. The drag's source is this list; the grid reads its current item.
class SourceList : public QTreeWidget
{
    Q_OBJECT
public:
    // `description` is what a screen reader calls the list; `hint` says
    // what to do with it (tooltip, and the text of an empty list).
    SourceList(const QString &componentName, const QString &description, const QString &hint,
               QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    QString hint() const { return m_hint; }

signals:
    // Emitted with the drag about to run, before it is executed.
    void dragStarting(QDrag *drag);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startItemDrag();

    QString m_hint;
    QPoint m_pressPos;
    bool m_armed = false;
};
