# Sourced by the measuring scripts (frame-table.sh, memory-flat.sh): where a run keeps its files.
#   work_folder DIR   $work is DIR (made if need be, as an absolute path), kept after the run;
#   work_folder ""    $work is a temporary folder, removed when the script exits.
work_folder() {
    if [[ -n $1 ]]; then
        mkdir -p "$1"
        work=$(cd "$1" && pwd)
    else
        work=$(mktemp -d)
        trap 'rm -rf "$work"' EXIT
    fi
}
