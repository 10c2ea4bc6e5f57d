// Writing solved values into the devices of a bus (shared by the in-memory results and the
// solution file reader).
#pragma once

namespace orv {
class IKaElement;
class KaBus;
class PowerSystem;
}  // namespace orv

namespace orv::analysis {

// The first attached in-service device of the list kind, or null.
IKaElement* FirstInServiceDevice(PowerSystem& model, KaBus& bus, int kind);

// The bus record sums the devices of a kind group; the first device gets the solved sum
// less what the bus's other in-service devices of the group hold, so a bus with one device
// gets the sum itself and repeated solves do not make the values grow. Returns the device
// written, or null. Labels are not refreshed.
IKaElement* WriteGenerationShare(PowerSystem& model, KaBus& bus, double pGen, double qGen,
                                 bool generatorsOnly);
IKaElement* WriteLoadShare(PowerSystem& model, KaBus& bus, double pLoad, double qLoad);

}  // namespace orv::analysis
