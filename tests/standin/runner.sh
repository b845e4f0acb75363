#!/usr/bin/env bash
# Drives cardel-run as a user does. Arguments: the program, and the folder of machine files.
set -u
run=$1 machines=$2 status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$machines"/site/* "$scratch"
cd "$scratch" || exit

# expect STATUS PATTERN INPUT ARGUMENT...
expect() {
    local output actual
    output=$(printf '%b' "$3" | "$run" "${@:4}" 2>&1)
    actual=$?
    if [[ $actual != "$1" ]] || ! grep -qE "$2" <<<"$output"; then
        printf 'cardel-run %s: wanted status %s and /%s/, got status %s and\n%s\n' "${*:4}" "$1" "$2" "$actual" "$output"
        status=1
    fi
}

echo '<machine><toaster/></machine>' >odd.xml
expect 0 '^[0-9]+ passed, 0 failed' ''
expect 0 '^[0-9]+ passed, 0 failed' '' --machine "$machines/factory.xml"
expect 0 '^[0-9]+ passed, 0 failed' '' --machine "$machines/ipmi-only.xml"
expect 1 'FAILED +CMOS0 .*CMOS Battery Test' '' --machine "$machines/ailing.xml"
expect 2 'none.xml: cannot read' '' --machine none.xml
expect 2 'odd.xml:1: <toaster>: unknown element' '' --machine odd.xml
expect 2 "unknown device 'CMOS'; choose from .*CMOS0" '' run CMOS
expect 2 "unknown parameter 'tries'; choose from retries" '' run CMOS0 cmosBatteryTest tries=1
expect 0 'passed +MotherBoard0' 'SIM0012345\n' run MotherBoard0 SerialNumberTest
putBack='unplug 1\n1\nremove 1\n1\ninsert 1\nplug 1\n1\nunplug 2\n1\nremove 2\n1\ninsert 2\nplug 2\n1\n'
expect 0 'passed +PowerSupplyDevice0' "$putBack" --machine "$machines/factory.xml" run PowerSupplyDevice0 PowerSupplyHotPlugTest
expect 1 'FAILED +PowerSupplyDevice0 .*Did not insert nor plug in power supply or bad power supply number: Device,  1,' \
    'unplug 1\n1\nremove 1\n1\ninsert 1\n1\n' --machine "$machines/factory.xml" run PowerSupplyDevice0 PowerSupplyHotPlugTest retries=0
expect 1 'canceled' '' run MotherBoard0 SerialNumberTest
expect 0 '^<diagVersion>' '<getDiagVersion/>\n' send
expect 1 '^<diagVersion>' '<getDiagVersion\n<getDiagVersion/>\n' send
expect 0 'retries=1' '' catalog
expect 0 'test cmosBatteryTest' '' --state state --save-machine saved.xml id
rm cardelid.xml
expect 0 '^2 passed' '' --state state --machine saved.xml run CMOS0
[[ ! -e cardelid.xml ]] || { echo 'a run with a state file identified again'; status=1; }
truncate -s 100 state
expect 2 'Cannot read the persistent file' '' --state state
echo '<selIgnore' >selignore.xml
expect 1 'FAILED +IpmiSel0 +SelVerifyTest +Improper XML file: .*Ran on CPU 0$' '' --machine "$machines/ailing.xml" run IpmiSel0
exit $status
