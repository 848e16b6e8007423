// The keys a fresh machine's hives start with, for its OS version.
#include "registry/hive_seed.h"

#include "kernel/machine.h"

#include <win/registry.h>

#include <string>

namespace winplat::registry {
namespace {

std::vector<BYTE> sz(std::u16string_view text) {
  std::vector<BYTE> data;
  for (char16_t c : text) {
    data.push_back(static_cast<BYTE>(c & 0xFF));
    data.push_back(static_cast<BYTE>(c >> 8));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

Key& path(Key& root, std::initializer_list<std::u16string_view> names) {
  Key* key = &root;
  bool created = false;
  for (auto name : names) key = &key->add_subkey(name, created);
  return *key;
}

// The browser that shipped with each version; message boxes of the driver
// choose their style by its major version.
std::u16string browser_version(DWORD major, DWORD minor) {
  if (major < 6) return u"6.0.2900.5512";
  if (minor == 0) return u"7.0.6002.18005";
  return u"8.0.7600.16385";
}

std::u16string number(DWORD value) {
  std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

void seed_machine_hive(Key& root) {
  machine::Config c = machine::config();
  path(root, {u"SOFTWARE", u"Classes"});
  Key& nt = path(root, {u"SOFTWARE", u"Microsoft", u"Windows NT", u"CurrentVersion"});
  nt.set_value(u"CurrentVersion", REG_SZ, sz(number(c.majorVersion) + u"." + number(c.minorVersion)));
  nt.set_value(u"CurrentBuildNumber", REG_SZ, sz(number(c.buildNumber)));
  nt.set_value(u"CSDVersion", REG_SZ, sz(c.servicePack));
  nt.set_value(u"SystemRoot", REG_SZ, sz(u"C:\\WINDOWS"));
  Key& ie = path(root, {u"SOFTWARE", u"Microsoft", u"Internet Explorer"});
  ie.set_value(u"Version", REG_SZ, sz(browser_version(c.majorVersion, c.minorVersion)));
  path(root, {u"SYSTEM", u"CurrentControlSet", u"Control", u"Print"});
}

void seed_user_hive(Key& root) {
  path(root, {u"Software", u"Microsoft", u"Windows", u"CurrentVersion"});
}

}  // namespace winplat::registry
