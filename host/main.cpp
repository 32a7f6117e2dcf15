// Tessaryn: call sheets for film, photo and video shoots.

#include "gtk/gtk.host.hpp"

int main(int argc, char** argv) {
  tessaryn::gtk::Host host;
  return host.run(argc, argv);
}
