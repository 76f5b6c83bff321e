#pragma once

#include "tools/wallsim/wall_config.h"
#include "tools/wallsim/wire_decoder.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace wallsim {

// A rectangle of screens, 0-based rows and columns, inclusive.
struct Block
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool isSingle() const { return top == bottom && left == right; }
    bool operator==(const Block &) const = default;
};

QString blockText(const Block &b); // "top,left-bottom,right"

struct ScreenState
{
    bool powered = true;
    int input = -1; // screen input code; -1 until one is selected
    Block block;    // the block whose picture this screen shows a share of
    bool blanking = false;
    std::array<int, 4> border{}; // top, bottom, left, right
    int vgaAdjustments = 0;
};

// What one screen shows, worked out from its input, its wiring and the
// matrix crosspoints.
struct ScreenPicture
{
    enum Kind { Off, NoInput, Matrix, Local, UnknownInput };
    Kind kind = NoInput;
    QString inputName; // "AV2", "HDMI1"
    MatrixKind matrix = MatrixKind::Av;
    int output = 0; // matrix output feeding the screen input; 0 = not wired
    int input = 0;  // matrix input routed to that output; 0 = none
    QString label;  // "003 摄像机" for a routed matrix input
};

// One line of what happened: `machine` for scripts and tests (ASCII keys),
// `text` for the operator.
struct Note
{
    enum Level { Change, Info, Warning, Error };
    Level level = Info;
    QString machine;
    QString text;
};

// Which devices hang on the line an event came from.
struct LineRoles
{
    bool screens = false;
    bool av = false;
    bool vga = false;
};

// The wall and its two matrices as the commands leave them. Screen frames
// wait per block for their trailer, as the screens do; power frames act at
// once, since the console writes them without one.
class WallModel
{
public:
    explicit WallModel(WallConfig config);

    const WallConfig &config() const { return m_config; }
    QVector<Note> apply(const DecodedEvent &event, LineRoles roles);

    int screenCount() const { return int(m_screens.size()); }
    const ScreenState &screen(int index) const { return m_screens.at(index); } // 0-based
    ScreenPicture picture(int index) const;
    bool hasPendingFrames(int index) const;
    int pendingFrameCount() const;

    int routedInput(MatrixKind kind, int output) const; // 0 = none
    const QMap<int, int> &crosspoints(MatrixKind kind) const;

    // Someone switched every screen on by hand.
    QVector<Note> powerOnAll();

    // "STATE ..." lines: the wall, every screen, every crosspoint, pending frames.
    QStringList stateLines() const;

private:
    struct Pending
    {
        quint32 key; // first, last, columns of the frame
        Block block;
        QVector<DecodedEvent> frames;
    };

    QVector<Note> applyScreenFrame(const DecodedEvent &e);
    void applyNow(const DecodedEvent &e, const Block &b, QVector<Note> &notes);
    QVector<Note> applyRouting(const DecodedEvent &e, LineRoles roles);
    QVector<Note> checkUnitFrame(const DecodedEvent &e) const;
    template<typename F> void forBlock(const Block &b, F f);
    QString screenName(int index) const;

    WallConfig m_config;
    QVector<ScreenState> m_screens;
    QVector<Pending> m_pending; // in order of their first frame
    QMap<int, int> m_avRoutes;  // output -> input
    QMap<int, int> m_vgaRoutes;
};

} // namespace wallsim
