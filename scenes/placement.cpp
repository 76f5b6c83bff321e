/*
 * Builds the command for one roaming window. It adds the matrix switching pairs when the window
 * names a matrix input and a source of 1 to 10, then screen frames for fixed windows only.
 */
#include "scenes/placement.h"

#include "wall/screen_frame.h"
#include "wall/switching.h"

Placement buildPlacement(const RuntimeModel &model, const RoamingRecord &window,
                         const UnitBlock &block)
{
    Placement p;
    if (window.matrix_in > 0 && window.source >= 1 && window.source <= 10) {
        p.matrixNumber = window.source;
        p.matrixPart = switchingPairs(model, block.range(), window.source, window.matrix_in);
    }
    // Movable windows stop here with the matrix part alone.
    if (window.ismy != 0)
        return p;

    const int columns = model.monitor.col;
    // The frame takes the screen's own input code, one less than source: source 3 selects input 2.
    if (window.source > 0) {
        p.framePart += frameItems({screenFrame(ScreenCommand::InputSelect, block.first,
                                               block.last, columns, window.source - 1)});
    }
    // multi 1 gives a splice argument of 0 and multi 0 gives 1; multi 2 adds no splice frame.
    if (window.multi != 2) {
        p.framePart += frameItems({screenFrame(ScreenCommand::Splice, block.first, block.last,
                                               columns, window.multi == 1 ? 0 : 1)});
    }
    p.framePart += frameItems({screenFrame(ScreenCommand::Trailer, block.first, block.last,
                                           columns)});
    return p;
}
