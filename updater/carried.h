// The files the update patch carries, built into it (carried_data.cpp is generated from
// the build's own files by embed_files.cmake).
#pragma once

#include <cstddef>

struct CarriedData {
    const char* name;   // resource name: UP_DATA1, UP_DATA2, UP_DATA3
    const char* bytes;
    size_t size;
};

extern const CarriedData carried_data[];
extern const size_t carried_data_count;
