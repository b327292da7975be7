#include "PictureSize.h"
