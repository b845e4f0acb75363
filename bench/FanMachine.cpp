#include "FanMachine.h"

#include "BenchHost.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

std::string FieldMachineWithFans(unsigned fans) {
    const std::string field = ShippedMachine("field.xml");
    pugi::xml_document document;
    if (!document.load_buffer(field.data(), field.size(), pugi::parse_default | pugi::parse_comments)) {
        throw std::runtime_error("machines/field.xml is not well-formed");
    }
    pugi::xml_node machine = document.child("machine");
    pugi::xml_node first = machine.child("fan");
    if (!first || fans % 2 != 0) {
        throw std::invalid_argument("field.xml's fans can only be replaced by pairs");
    }

    // Fans are numbered from 1 in the order of the file; the two of a pair back each other up, and
    // the pairs take turns in field.xml's two zones.
    for (unsigned number = 1; number <= fans; ++number) {
        const unsigned pair = (number - 1) / 2;
        pugi::xml_node fan = machine.insert_child_before("fan", first);
        fan.append_attribute("zone") = pair % 2 == 0 ? 3 : 2;
        fan.append_attribute("partner") = number % 2 == 1 ? number + 1 : number - 1;
    }
    while (pugi::xml_node old = first.next_sibling("fan")) {
        machine.remove_child(old);
    }
    machine.remove_child(first);

    std::ostringstream text;
    document.save(text);
    return text.str();
}
