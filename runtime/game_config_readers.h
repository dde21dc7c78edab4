#pragma once

// The value readers of the title configuration parser. Each takes the node found for a key (null
// when absent), the key's display name, the destination and the error text, and returns false
// after writing one message.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <toml++/toml.h>

namespace orvex::translator {

bool get_str(const toml::node* node, const std::string& name, std::string& out, std::string& error,
             bool required = false);
bool get_u32(const toml::node* node, const std::string& name, std::uint32_t& out, std::string& error,
             bool required = false);
// Appends every element in array order; a missing list is not an error.
bool get_u32_list(const toml::node* node, const std::string& name, std::vector<std::uint32_t>& out,
                  std::string& error);
// A table of "0xADDRESS" = "name"; a missing map is not an error.
bool get_addr_map(const toml::node* node, const std::string& name,
                  std::map<std::uint32_t, std::string>& out, std::string& error);
// A boolean, or an integer (non-zero is true); any other value leaves `out` alone.
void get_switch(const toml::node* node, bool& out);

}  // namespace orvex::translator
