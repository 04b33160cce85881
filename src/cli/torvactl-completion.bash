# bash completion for torvactl
_torvactl() {
    local cur prev words cword
    COMPREPLY=()
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}

    local commands="probe ports names show set backup restore diff charges records reset save update"
    local global="--port --speed --json --trace --yes --help"

    case $prev in
        --port)
            # The COM names the machine has now; listing them opens no port.
            local ports
            ports=$("${COMP_WORDS[0]}" ports 2>/dev/null | awk '/^COM[0-9]/ { print $1 }')
            COMPREPLY=($(compgen -W "${ports:-COM1}" -- "$cur") $(compgen -f -- "$cur"))
            return ;;
        --speed)
            COMPREPLY=($(compgen -W "auto 230400 115200 57600 38400 19200 9600" -- "$cur"))
            return ;;
        --trace)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
    esac

    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --port | --speed | --trace) ((i++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands $global" -- "$cur"))
        return
    fi

    # Setting names come from the program itself; it touches no port for them.
    local names
    case $command in
        show)
            names=$("${COMP_WORDS[0]}" names 2>/dev/null | awk '/^[a-z]/ { print $1 }')
            COMPREPLY=($(compgen -W "$names --raw $global" -- "$cur")) ;;
        set)
            names=$("${COMP_WORDS[0]}" names 2>/dev/null | awk '/^[a-z]/ { print $1 "=" }')
            compopt -o nospace 2>/dev/null
            COMPREPLY=($(compgen -W "$names" -- "$cur")) ;;
        backup | update)
            COMPREPLY=($(compgen -W "$global" -- "$cur") $(compgen -f -- "$cur")) ;;
        diff)
            COMPREPLY=($(compgen -W "--raw $global" -- "$cur") $(compgen -f -- "$cur")) ;;
        restore)
            COMPREPLY=($(compgen -W "--dry-run $global" -- "$cur") $(compgen -f -- "$cur")) ;;
        ports)
            COMPREPLY=($(compgen -W "--probe $global" -- "$cur")) ;;
        charges | records)
            COMPREPLY=($(compgen -W "--clear $global" -- "$cur")) ;;
        *)
            COMPREPLY=($(compgen -W "$global" -- "$cur")) ;;
    esac
}
complete -F _torvactl torvactl
