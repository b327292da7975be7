#pragma once
// The pedigree file format on any pedigree record: to be built.
