#pragma once

#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

class QVBoxLayout;

// The caption strip of a group: click to collapse or expand.
class GroupHeader : public QAbstractButton
{
    Q_OBJECT
public:
    explicit GroupHeader(const QString &caption, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hover = false;
};

// One collapsible group: a caption strip over its content.
class CollapsibleGroup : public QWidget
{
    Q_OBJECT
public:
    CollapsibleGroup(const QString &caption, QWidget *content, QWidget *parent = nullptr);

    QString caption() const;
    QWidget *content() const { return m_content; }
    GroupHeader *header() const { return m_header; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

signals:
    void expandedChanged(bool expanded);

private:
    GroupHeader *m_header;
    QWidget *m_content;
};

// A column of collapsible groups. Groups whose content should take the
// spare height (the lists) grow when expanded; otherwise the spare height
// stays below the last group.
class CollapsibleGroupBar : public QScrollArea
{
    Q_OBJECT
public:
    explicit CollapsibleGroupBar(QWidget *parent = nullptr);

    CollapsibleGroup *addGroup(const QString &caption, QWidget *content, bool expanded,
                               bool growsWhenExpanded);
    QList<CollapsibleGroup *> groups() const { return m_groups; }

private:
    void updateStretch();

    QWidget *m_inner;
    QVBoxLayout *m_layout;
    QList<CollapsibleGroup *> m_groups;
    QList<bool> m_grows;
};
