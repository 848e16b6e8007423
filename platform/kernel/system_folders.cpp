#include "kernel/system_folders.h"

#include "kernel/machine.h"

namespace winplat::folders {

bool vista_or_later() { return machine::config().majorVersion >= 6; }

std::u16string windows() { return vista_or_later() ? u"C:\\Windows" : u"C:\\WINDOWS"; }

std::u16string system() { return windows() + u"\\system32"; }

std::u16string user_profile() {
  std::u16string user = machine::config().userName;
  return (vista_or_later() ? u"C:\\Users\\" : u"C:\\Documents and Settings\\") + user;
}

std::u16string common_profile() {
  return vista_or_later() ? u"C:\\ProgramData" : u"C:\\Documents and Settings\\All Users";
}

std::u16string user_temp() {
  return user_profile() + (vista_or_later() ? u"\\AppData\\Local\\Temp" : u"\\Local Settings\\Temp");
}

}  // namespace winplat::folders
