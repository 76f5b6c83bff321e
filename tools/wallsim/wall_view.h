#pragma once

#include <QRectF>
#include <QWidget>

namespace wallsim {

class WallModel;
struct ScreenPicture;

// The wall as it hangs: rows x columns of screens with their bezels. A
// spliced block is painted as one picture across its screens; each screen
// carries its number, input, matrix output and flags (blanking, pending
// frames). Reads the model only.
class WallView : public QWidget
{
    Q_OBJECT
public:
    explicit WallView(const WallModel &model, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {760, 520}; }
    QSize minimumSizeHint() const override { return {320, 220}; }

    // Where screen `index` (0-based) is drawn, in widget coordinates.
    QRectF screenRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Layout
    {
        QRectF wall;
        double cellW = 0;
        double cellH = 0;
        double gap = 0;
    };
    Layout layout() const;
    QRectF cellRect(const Layout &l, int row, int column) const;
    QString toolTipFor(int index) const;

    const WallModel &m_model;
};

} // namespace wallsim
