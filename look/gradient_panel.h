#pragma once

#include <QColor>
#include <QWidget>

// A panel filled with a vertical gradient: the background behind the wall
// grid and of the dialogs. Children are placed on it as on any widget.
class GradientPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Tone {
        Wall,   // deep blue behind the wall grid
        Dialog, // the calmer slate of dialogs
    };

    explicit GradientPanel(QWidget *parent = nullptr, Tone tone = Tone::Dialog);

    void setColors(const QColor &top, const QColor &bottom);
    QColor topColor() const { return m_top; }
    QColor bottomColor() const { return m_bottom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
};
