#pragma once
// The HTML pedigree page on any pedigree record: to be built.
