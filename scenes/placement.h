#pragma once

#include "config/runtime_model.h"
#include "scenes/roaming_store.h"
#include "scenes/wall_geometry.h"

#include <QString>

// The command string that puts a roaming window on the wall: the matrix part
// (the window's input onto every wired output of its block) followed by the
// frame part (input select, splice, trailer), which only fixed windows send.
struct Placement
{
    QString matrixPart; // "" or pairs followed by "_"
    QString framePart;  // "" or frame items
    int matrixNumber = 0; // 1..8 AV, 9/10 VGA when matrixPart is not empty

    QString command() const { return matrixPart + framePart; }
    // A matrix part goes through the matrix's protocol driver; a string of
    // frames alone through the command-list builder.
    bool viaDriver() const { return !matrixPart.isEmpty(); }
    bool isVga() const { return matrixNumber >= 9; }
};

Placement buildPlacement(const RuntimeModel &model, const RoamingRecord &window,
                         const UnitBlock &block);
