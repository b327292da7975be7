#pragma once
// Pixel size of a picture file: to be built.
