#include "PedigreeFormat.h"
