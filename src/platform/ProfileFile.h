#pragma once
// Profile file (sectioned key/value text) reading and writing: to be built.
