#pragma once

#include <string>
#include <typeinfo>

namespace unstack::engine {

// Readable C++ type name for diagnostics ("unstack::CubeKilledSignal").
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace unstack::engine
