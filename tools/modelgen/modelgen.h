// Model data compiler: turns a readable model description (see FORMAT.md)
// into the binary model data image that the driver set loads ("LQSP"
// header, item directory, items laid out for the declared format version).
//
// The compiler keeps no state; every call stands alone and may run on any
// thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modelgen {

// The outcome of one compile: the image bytes on success, or an error text
// of the form "<sourceName>:<line>: <message>" (bytes then empty).
struct Result {
    std::vector<uint8_t> bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Compiles a readable model description into a model data image.
Result compile(std::string_view description, std::string_view sourceName = "<text>");

}  // namespace modelgen
