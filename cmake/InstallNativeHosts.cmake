# Run at install time (install(SCRIPT)): the browsers' native messaging manifests, naming the messaging
# host at the prefix installed to. Firefox reads PREFIX/lib/mozilla/native-messaging-hosts (that is
# /usr/lib/mozilla for the package); Chromium and Google Chrome read /etc/chromium/native-messaging-hosts
# and /etc/opt/chrome/native-messaging-hosts, which a prefix of /usr (the package) writes, any other
# prefix PREFIX/etc/… instead. The templates lie beside this script (the ids in them are the ones
# NativeHostManifests.h names, as a test checks); file(INSTALL) honours DESTDIR.
set(WENDELMOOR_HOST "${CMAKE_INSTALL_PREFIX}/bin/wendelmoor-host")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(etc /etc)
else()
    set(etc "${CMAKE_INSTALL_PREFIX}/etc")
endif()
set(made "${WENDELMOOR_NATIVE_HOSTS_DIR}") # in the build tree, set by Install.cmake
foreach(dialect firefox chromium)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/native-host-${dialect}.json.in"
                   "${made}/${dialect}/org.wendelmoor.wendelmoor.json" @ONLY)
endforeach()
file(INSTALL "${made}/firefox/org.wendelmoor.wendelmoor.json"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/mozilla/native-messaging-hosts")
foreach(folder chromium/native-messaging-hosts opt/chrome/native-messaging-hosts)
    file(INSTALL "${made}/chromium/org.wendelmoor.wendelmoor.json" DESTINATION "${etc}/${folder}")
endforeach()
