#pragma once

#include <string>

/// machines/field.xml with its fans replaced by `fans` healthy ones, in pairs that back each other
/// up. `fans` is even.
std::string FieldMachineWithFans(unsigned fans);
