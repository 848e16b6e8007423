# The net tests talk to a real SNMP agent through testing/snmpagent.
if(TARGET test_platform_net)
  target_link_libraries(test_platform_net PRIVATE winplat_snmp_agent)
endif()
