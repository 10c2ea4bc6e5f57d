// The IEEE 14-bus test network built through the model from its Common Data Format file:
// buses numbered as in the file (ids number << 8 | 1), laid out on a grid, each with its
// generator, load and shunt capacitor, lines and fixed-tap transformers between them.
#pragma once

#include "model/PowerSystem.h"

#include <map>
#include <string>

namespace orv {
class KaBus;
}

namespace orv::test {

// The case file of the shared test data.
std::string Ieee14CdfPath();

struct Ieee14Network {
    std::map<int, KaBus*> buses;  // by bus number
    int lineCount = 0;
    int transformerCount = 0;
};

// Builds the network from the CDF file at path into an empty model. Throws
// std::runtime_error when the file cannot be read.
Ieee14Network BuildIeee14(PowerSystem& model, const std::string& path = Ieee14CdfPath());

}  // namespace orv::test
