#!/usr/bin/env bash
# Installs cardel-run and drives it as a user does, from a directory of the user's own.
# Arguments: cmake, the build tree, and the folder of machine files.
set -u
cmake=$1 build=$2 machines=$3 status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Nothing reaches the home of whoever runs the tests.
export HOME=$scratch/home XDG_STATE_HOME=$scratch/state
files=$XDG_STATE_HOME/cardel-run
"$cmake" --install "$build" --prefix "$scratch/installed" >/dev/null || exit
run=$scratch/installed/bin/cardel-run
mkdir "$scratch/user" && cd "$scratch/user" || exit

fail() {
    printf '%s\n' "$*"
    status=1
}

# expect STATUS PATTERN INPUT ARGUMENT...; the output is left in $output.
expect() {
    local actual
    output=$(printf '%b' "$3" | "$run" "${@:4}" 2>&1)
    actual=$?
    if [[ $actual != "$1" ]] || ! grep -qE "$2" <<<"$output"; then
        fail "$(printf 'cardel-run %s: wanted status %s and /%s/, got status %s and\n%s' "${*:4}" "$1" "$2" "$actual" "$output")"
    fi
}

# The component's files go to the state directory, filled with the site files, wherever the user stands.
expect 0 '^[0-9]+ passed, 0 failed' ''
[[ -z $(ls -A) ]] || fail "cardel-run left files where it was started: $(ls -A)"
[[ -f $files/cardelid.xml && -f $files/sn.txt ]] || fail "no component's or site files in $files"
XDG_STATE_HOME=relative expect 0 '^[0-9]+ passed, 0 failed' ''
[[ -f $HOME/.local/state/cardel-run/selignore.xml && ! -e relative ]] || fail 'the state directory is not under HOME'
HOME='' XDG_STATE_HOME='' expect 2 'name one with --dir' ''
expect 0 "$files" '' --help

echo '<machine><toaster/></machine>' >odd.xml
expect 0 '^[0-9]+ passed, 0 failed' '' --machine "$machines/factory.xml"
expect 0 '^[0-9]+ passed, 0 failed' '' --machine "$machines/ipmi-only.xml"
expect 1 'FAILED +CMOS0 .*CMOS Battery Test' '' --machine "$machines/ailing.xml"
expect 2 '^cardel-run: cannot read the machine file: none.xml: it does not exist$' '' --machine none.xml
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

# A listing answers, even with an error in it.
expect 0 'retries=1' '' catalog
expect 0 'error: Unable to open health driver' '' --machine "$machines/ipmi-only.xml" catalog

for option in --dir --state --save-machine; do
    path=nowhere
    [[ $option == --dir ]] || path=nowhere/file
    expect 2 '^cardel-run: no directory nowhere$' '' "$option" "$path"
    [[ $output != *Simulated* ]] || fail "cardel-run $option $path ran before it refused"
done

expect 0 'test cmosBatteryTest' '' --state state --save-machine saved.xml id
rm "$files/cardelid.xml"
expect 0 '^2 passed' '' --state state --machine saved.xml run CMOS0
[[ ! -e $files/cardelid.xml ]] || fail 'a run with a state file identified again'
truncate -s 100 state
expect 2 'Cannot read the persistent file' '' --state state

# Only a regular file is read: a device, a pipe or a directory is refused at once, however much it would give,
# with the file and the reason.
mkfifo pipe
mkdir folder
for file in /dev/zero "$PWD/pipe" "$PWD/folder"; do
    expect 2 "^cardel-run: cannot read the machine file: $file: it is no regular file$" '' --machine "$file"
    expect 2 "^cardel-run: Cannot read the persistent file: $file: it is no regular file$" '' --state "$file" id
    expect 2 "^cardel-run: cannot read the command file: $file: it is no regular file$" '' send "$file"
    expect 1 'FAILED +IpmiSel0 +SelVerifyTest +Ignore File Not Found' '' run IpmiSel0 SelVerifyTest "ignoreFile=$file"
done

# The password file may also be a pipe, whose program is waited for a while; anything else is refused at
# once, with the reason. Nothing answers at the broadcast address, and sending to it fails at once: an error
# from there shows that the password was read.
export QUOR_BMC=lan://cardel@255.255.255.255:9
QUOR_BMC_PASSWORD_FILE=<(sleep 0.3; echo pass-from-a-pipe) expect 2 "cannot reach the BMC at $QUOR_BMC" '' id
[[ $output != *pass-from-a-pipe* ]] || fail "the password was shown: $output"
for file in /dev/zero "$PWD"; do
    refusal="cannot read the password file: $file: it is no regular file or pipe"
    QUOR_BMC_PASSWORD_FILE=$file expect 2 "^cardel-run: BMC not reachable: $refusal\$" '' id
done
unset QUOR_BMC

# A signal that the caller ignores stays ignored: the commands go on, here sent while it waits for the next.
mkfifo commands answers
(trap '' INT HUP && exec "$run" send) <commands >answers 2>&1 &
runner=$!
exec 4>commands 5<answers
ask() { (echo '<getDiagVersion/>' >&4) 2>/dev/null; } # A runner that has ended breaks only this.
answers=
for signal in '' INT HUP; do
    [[ -z $signal ]] || kill -s "$signal" "$runner"
    ask
    read -r -t 20 answer <&5 && answers+="$answer"$'\n'
done
exec 4>&- 5<&-
wait "$runner"
ended=$?
[[ $ended == 0 && $(grep -c '^<diagVersion>' <<<"$answers") == 3 ]] ||
    fail "an ignored signal ended the commands with status $ended: $answers"

# The debug lines come in their place among the runner's own.
expect 0 'Random seed: [0-9]+' '' --debug run CMOS0
[[ ${output%%$'\n'*} == 'Simulated machine: '* ]] || fail "debug output came first: ${output:0:200}"

# Each run draws anew, and --seed repeats a run; the seed decides which light is amber.
lit='health LED: amber'
expect 1 "$lit" '' --debug run CommonHealthLED0 commonhealthledtest
first=$output
expect 1 "$lit" '' --debug run CommonHealthLED0 commonhealthledtest
[[ $(grep 'Random seed' <<<"$first") != $(grep 'Random seed' <<<"$output") ]] || fail 'two runs drew alike'
seed=$(sed -n 's/^Random seed: //p' <<<"$first")
expect 1 "$lit" '' --debug --seed "$seed" run CommonHealthLED0 commonhealthledtest
[[ $output == "$first" ]] || fail "--seed $seed did not repeat the run"
expect 1 "Internal health LED: green \| External $lit" '' --seed 1 run CommonHealthLED0 commonhealthledtest
expect 1 "Internal $lit" '' --seed 2 run CommonHealthLED0 commonhealthledtest

# What the user changes in the state directory stays.
echo '<selIgnore' >"$files/selignore.xml"
expect 1 'FAILED +IpmiSel0 +SelVerifyTest +Improper XML file: .*Ran on CPU 0$' '' --machine "$machines/ailing.xml" run IpmiSel0
exit $status
