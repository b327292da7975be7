#include "PedigreePage.h"
