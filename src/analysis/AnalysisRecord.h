#pragma once
// Where the pedigree record lives: the one line to change when it moves.
#include "core/PedigreeRecord.h"
